#pragma once

namespace tavrik {

/// Stores the answers of an adult who has been through the first run, where the data folder has none yet. Call it
/// before the app starts.
void PassFirstRun();

}  // namespace tavrik
