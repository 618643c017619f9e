#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/records/game_data.h"
#include "engine/scene/component.h"
#include "ui/menu/links/deep_links.h"

namespace tavrik {

/// Takes every link that reaches the app, and carries out a game's or a copy's once the menu is ready and its gates are
/// passed. It wakes in the bootstrap scene and stays, and takes on waking the link that came before it.
class DeepLinkManager : public Component {
public:
    using DeepLinkFactoryFunction = std::function<std::shared_ptr<ITavrikDeepLink>(
        const std::string& baseAddress, const std::map<std::string, std::string>& parameters)>;

    static constexpr const char* LegacyGameDeeplinkScheme = "tavrik://";
    static constexpr const char* AuthenticationLinkPrefix = "authentication";
    static constexpr const char* GetGameKey = "getGameBySlug";
    static constexpr const char* AttributionDeepLinkMarker = "deep_link_value=";

    static void Describe(Fields<DeepLinkManager>& fields);

    static inline Ref<DeepLinkManager> Instance;
    static inline std::shared_ptr<ITavrikDeepLink> LastActivatedDeepLink;

    /// Where the attribution service's links begin: the app's own server's "l/", or the link host's address.
    static std::string AttributionLinkPrefix();

    void OnDeepLinkActivated(const std::string& url);
    /// The link the app was started with, if any.
    void TryOpenAppStartDeepLink();
    /// Drops a game's link, with a line in the crash log, until the first-run question has been answered.
    static void ProcessDeepLink(const std::string& value);
    /// The first-run question has been answered or skipped, in this run or before.
    static bool IsFirstRunChoiceMade();

    static std::shared_ptr<ITavrikDeepLink> GetLastActivatedDeepLink(DeepLinkType type);
    template <class Link>
    static bool TryGetLastActivatedDeepLink(DeepLinkType type, std::shared_ptr<Link>& link) {
        link = std::dynamic_pointer_cast<Link>(GetLastActivatedDeepLink(type));
        return link != nullptr;
    }

private:
    void OnWake() override;
    void OnDestroy() override;
    void TryOpenDeeplink(std::shared_ptr<ITavrikDeepLink> link);
    Task<> TryOpenGame(std::string slug);
    Task<> TryOpenBuildPanel();
    static Task<std::optional<GameData>> GetGameData(std::string slug);
    /// Ends the earlier link's wait; a copy that was still waiting for its screen gives the menu back.
    void DropPendingCopy();
    Task<> OpenAfterFirstRunChoice(std::string url);

    static const std::vector<std::pair<std::string, DeepLinkFactoryFunction>>& parameterDrivenDeepLinks();

    std::string attributionLinkDomain;  ///< The link host of the attribution service.
    Task<> openRoutine;
    Task<> launchLinkWait;
    static inline bool hasAnsweredFirstRun = false;
};

}  // namespace tavrik
