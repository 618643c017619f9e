#pragma once

namespace tavrik {

/// Stores the answers of an adult who has been through the first run, where the data folder has none yet: the gates,
/// and unless told otherwise the guided first game and every video lesson as done. Call it before the app starts.
void PassFirstRun(bool passTutorials = true);

}  // namespace tavrik
