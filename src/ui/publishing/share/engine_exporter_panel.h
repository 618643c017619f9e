#pragma once

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

/// Tells of the game exporter, and leads to its page.
class EngineExporterPanel : public AnimatedPanel {
public:
    static void Describe(Fields<EngineExporterPanel>& fields);

private:
    void OpenEngineExporterDetails();
};

}  // namespace tavrik
