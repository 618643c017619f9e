#include <cstdio>

#include "engine/io/files.h"
#include "engine/io/hash.h"
#include "tools/bake/contact_sheet.h"
#include "tools/bake/oven.h"

namespace tavrik::bake {
namespace {

constexpr const char* Usage = R"(Usage:
  tavrik-bake CONTENT OUTPUT                          bake what has changed
  tavrik-bake CONTENT --sheet PNG [WORD...]           draw the models and textures whose paths hold a word
  tavrik-bake CONTENT --clips PNG RECIPE [CLIP...]    draw moments of a model's clips
)";

int BakeFolder(const std::string& content, const std::string& output) {
    const BakeResult result = Bake(content, output, Sha256(ReadFile("/proc/self/exe")));
    for (const std::string& error : result.errors) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
    }
    return result.errors.empty() ? 0 : 1;
}

int Run(const std::vector<std::string>& arguments) {
    if (arguments.size() == 2 && !arguments[1].starts_with("--")) {
        return BakeFolder(arguments[0], arguments[1]);
    }
    if (arguments.size() < 3 || (arguments[1] != "--sheet" && arguments[1] != "--clips")) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const auto draw = arguments[1] == "--sheet" ? DrawAssetSheet : DrawClipSheet;
    const ContactSheet sheet = draw(arguments[0], {arguments.begin() + 3, arguments.end()});
    WriteFile(arguments[2], sheet.png);
    std::fputs(sheet.legend.c_str(), stdout);
    return 0;
}

}  // namespace
}  // namespace tavrik::bake

/// As in the tests: the font library keeps its pointers as offsets, which the leak checker cannot follow, and the
/// software GL driver keeps a block of its own for the process's life. The videos' captions find their font through the
/// one, and their frames are drawn by the other.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:swrast_dri\n";
}

int main(int count, char** arguments) {
    try {
        return tavrik::bake::Run({arguments + 1, arguments + count});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
}
