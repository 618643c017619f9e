#include "backend/graphql/queries.h"

#include <cctype>

#include "backend/graphql/graph_api.h"
#include "backend/user_token.h"
#include "core/config/edition.h"
#include "core/config/web_constants.h"
#include "engine/templates/fields.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

constexpr double ConnectivitySeconds = 3;

Ref<QueryHandler> sharedQueryHandler;

}  // namespace

TAVRIK_REGISTER(Queries);

void Queries::Describe(Fields<Queries>& fields) {
    fields.Add("apiReference", &Queries::apiReference);
}

Ref<IQueryHandler> Queries::Instance() {
    return sharedQueryHandler;
}

std::string Queries::WithSmallFirstLetter(std::string name) {
    name[0] = static_cast<char>(std::tolower(name[0]));
    return name;
}

void Queries::OnWake() {
    if (sharedQueryHandler) {
        Destroy(sceneObject);
        return;
    }
    sceneObject->KeepAcrossScenes();
    handler = std::make_unique<QueryHandler>(apiReference ? apiReference
                                                          : ResourceSet::App().Load<GraphApi>(GraphApi::ResourceName));
    sharedQueryHandler = handler.get();
    StartRoutine(TavrikProduct::IsStudio() ? CheckInternetConnectivityStandalone(ConnectivitySeconds)
                                           : CheckInternetConnectivity());
}

void Queries::OnDestroy() {
    if (sharedQueryHandler == handler.get()) {
        sharedQueryHandler = nullptr;
    }
}

Task<> Queries::CheckInternetConnectivity() {
    co_await Seconds(ConnectivitySeconds);
    if (!UserToken::Exists()) {
        QueryHandler::TriggerNetworkError();
    }
}

Task<> Queries::CheckInternetConnectivityStandalone(double timeoutSeconds) {
    const HttpResponse response =
        co_await Http::Send({.url = WebConstants::CDN_ROOT_URL() + "robots.txt", .timeoutSeconds = timeoutSeconds});
    if (response.statusCode != 200) {
        QueryHandler::TriggerNetworkError();
    }
}

}  // namespace tavrik
