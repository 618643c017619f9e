#pragma once

#include <vector>

#include "backend/records/cutscene_data.h"
#include "engine/scene/component.h"
#include "engine/templates/resources.h"

namespace tavrik {

class Camera;

/// A cutscene kept as content.
class CutsceneAsset : public ConfigAsset {
public:
    static void Describe(Fields<CutsceneAsset>& fields);

    CutsceneData Cutscene;
};

/// Flies its camera along one of the loaded cutscenes, with the controls and the HUD put away meanwhile.
class CutsceneManager : public Component {
public:
    static void Describe(Fields<CutsceneManager>& fields);

    static constexpr const char* StartGameCutscene = "tavrik_startgame_cutscene";
    static constexpr const char* EndGameCutscene = "tavrik_endgame_cutscene";

    bool IsCutsceneRunning = false;

    bool HasCutscenes() const { return !cutscenes.empty(); }
    /// An empty list leaves the loaded ones.
    void LoadCutscenes(std::vector<CutsceneData> cutscenesToLoad);
    void RemoveCutscene(const std::string& id);
    /// Ignored for an unknown id, and while another plays.
    void PlayCutscene(const std::string& id);
    void EndCutScene();
    void CancelCutscene() { EndCutScene(); }

private:
    void OnDestroy() override { AllowInput(); }

    Task<> Play(CutsceneData cutscene);
    void AllowInput();
    void PlaceCamera(const CutsceneData& cutscene, float progress);

    Ref<Camera> cutsceneCam;
    std::vector<CutsceneData> cutscenes;
    TaskHandle playRoutine;
};

}  // namespace tavrik
