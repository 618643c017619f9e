#pragma once

#include "assets/model/asset_roles.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class GameScrollerController;
class ListStates;
class ScrollerDynamicLoading;

/// Fills the grid of games below it, a page at a time.
class GameGridLoader : public Component, public IInit {
public:
    static constexpr int PageSize = 24;

    static void Describe(Fields<GameGridLoader>& fields);

    void Init() override;
    void LoadContent() { Request(true); }
    void ReloadContent();

protected:
    /// Hands the page to the grid, and gives whether it arrived.
    virtual Task<bool> LoadPage(int offset, bool isNewSearch) = 0;

    Ref<GameScrollerController> gameScrollerController;

private:
    void Request(bool isNewSearch);
    Task<> Fetch(bool isNewSearch);
    void OnDisable() override { fetch.Stop(); }

    Ref<ScrollerDynamicLoading> scrollerDynamicLoading;
    Ref<ListStates> status;
    TaskHandle fetch;
};

class LoadTemplateGames : public GameGridLoader {
public:
    static void Describe(Fields<LoadTemplateGames>& fields);

private:
    Task<bool> LoadPage(int offset, bool isNewSearch) override;
};

/// The user's own, newest first.
class LoadPublishedGames : public GameGridLoader {
public:
    static void Describe(Fields<LoadPublishedGames>& fields);

private:
    Task<bool> LoadPage(int offset, bool isNewSearch) override;
};

/// The catalogue of templates to start a game from.
class TemplateMenuPanel : public UIPanel, public IInit {
public:
    static void Describe(Fields<TemplateMenuPanel>& fields);

    void Init() override;

private:
    Task<> ShowRoutine() override;
};

/// A grid of the user's published games.
class PublishedMenuPanel : public UIPanel, public IInit {
public:
    static void Describe(Fields<PublishedMenuPanel>& fields);

    void Init() override;
    void CreateNewGame();

private:
    Task<> ShowRoutine() override;
    Task<> ReloadRoutine() override;
};

}  // namespace tavrik
