#pragma once

#include "backend/graphql/query_handler.h"
#include "engine/scene/component.h"

namespace tavrik {

/// Holds the shared query handler for the whole run, and checks once that the backend can be reached.
class Queries : public Component {
public:
    static void Describe(Fields<Queries>& fields);

    /// Empty until the component has woken.
    static Ref<IQueryHandler> Instance();

    /// "listGamesByUser" for `ListGamesByUser`.
    template <class Enum>
    static std::string GetFormattedSortingQueryName(Enum value) {
        return WithSmallFirstLetter(EnumName(value));
    }

    std::shared_ptr<GraphApi> apiReference;  ///< The app's own catalogue, unless another is set.

private:
    static std::string WithSmallFirstLetter(std::string name);

    void OnWake() override;
    void OnDestroy() override;
    Task<> CheckInternetConnectivity();
    Task<> CheckInternetConnectivityStandalone(double timeoutSeconds);

    std::unique_ptr<QueryHandler> handler;
};

}  // namespace tavrik
