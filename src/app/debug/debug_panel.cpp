/*
 * Runs the debug page: Start instantiates the panel, OnWake hooks it up to failures and console
 * output, and Open fills and shows the page. The rows are made from DebugOptions on the first
 * Open, then refreshed on each Open and whenever one of them is used. Console lines arrive
 * independently of that, so they gather while the page is closed.
 */
#include "app/debug/debug_panel.h"

#include "app/debug/debug_option_row.h"
#include "app/debug/debug_options.h"
#include "core/diagnostics/logging.h"
#include "engine/io/text.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {
namespace {

constexpr std::size_t KeptConsoleLines = 30;

}  // namespace

TAVRIK_REGISTER(DebugPanel);

void DebugPanel::Describe(Fields<DebugPanel>& fields) {
    fields.Required("page", &DebugPanel::page);
    fields.Required("list", &DebugPanel::list);
    fields.Required("console", &DebugPanel::console);
    fields.Required("headingTemplate", &DebugPanel::headingTemplate);
    fields.Required("rowTemplate", &DebugPanel::rowTemplate);
    fields.Method("Open", &DebugPanel::Open);
    fields.Method("Close", &DebugPanel::Close);
}

void DebugPanel::Start() {
    Instantiate("ui/debug/debug_panel")->KeepAcrossScenes();
}

void DebugPanel::Disable() {
    Destroy(instance ? instance->sceneObject : nullptr);
}

void DebugPanel::OnWake() {
    instance = this;
    // The listener captures this, which is why OnDestroy resets it.
    failures.emplace([this](const Failure& failure) { AddConsoleLine(failure.place + ": " + failure.message); });
    Logging::ConsoleWritten().Add(this, &DebugPanel::AddConsoleLine);
}

void DebugPanel::Open() {
    if (rows.empty()) {
        BuildRows();
    }
    RefreshRows();
    page->SetActive(true);
}

void DebugPanel::Close() {
    page->SetActive(false);
}

void DebugPanel::BuildRows() {
    for (DebugCategory& category : DebugOptions()) {
        Instantiate(headingTemplate, {.parent = list, .active = true})->SetPlainText(category.name);
        for (DebugOption& option : category.options) {
            const auto row = Instantiate(rowTemplate, {.parent = list, .active = true});
            // The options belong to this loop's temporary list, so each one can be moved from.
            row->Show(std::move(option));
            row->used.Add(this, &DebugPanel::RefreshRows);
            rows.push_back(row);
        }
    }
}

void DebugPanel::RefreshRows() {
    for (const Ref<DebugOptionRow>& row : rows) {
        row->Refresh();
    }
}

void DebugPanel::AddConsoleLine(std::string_view line) {
    consoleLines.emplace(consoleLines.begin(), line);
    // New lines go in at the front, so cutting the tail drops the oldest: a 31st line is trimmed
    // back to 30. The min keeps a shorter list from being padded with empty lines.
    consoleLines.resize(std::min(consoleLines.size(), KeptConsoleLines));
    console->SetPlainText(Join(consoleLines, "\n"));
}

}  // namespace tavrik
