// Checks that every include in src/ points down the layers of src/layers.txt. Run by the build: tavrik-layers ROOT.
// Prints each include that points up as FILE:LINE, names both layers and says how to reach up instead, and fails.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// `Height` is the layer's place in the layers file, 0 for the first, so lower layers must be
// listed first.
struct Layer {
    std::string Name;
    int Height = 0;
};

// `Line` is kept for the report on an exception that no include needed, which is what `Used` tells
// at the end.
struct Listed {
    std::string Reason;
    int Line = 0;
    bool Used = false;
};

// The deepest folder of the layers file that holds a path decides its layer.
struct Layers {
    // Keys are paths from the root, "src/" included, as `Of` is given them.
    std::map<std::string, Layer> Folders;
    std::vector<std::string> Names;
    // Keyed by the including file with its "src/" and the header without it.
    std::map<std::pair<std::string, std::string>, Listed> Exceptions;
    int MostExceptions = 10;

    const Layer* Of(const std::string& path) const {
        std::string folder = path;
        // Tries the path itself, then cuts one level at a time: for src/core/io/files.h next
        // src/core/io, then src/core. The first match is thus the deepest, and a single file can
        // be listed too. Null when no level is left.
        while (true) {
            auto found = Folders.find(folder);
            if (found != Folders.end()) {
                return &found->second;
            }
            auto slash = folder.rfind('/');
            if (slash == std::string::npos) {
                return nullptr;
            }
            folder.resize(slash);
        }
    }
};

std::string Trim(const std::string& text) {
    // The carriage return counts as a blank, so files with Windows line ends read the same.
    auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return "";
    }
    auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// `Fail` counts here and returns, so that one run reports all it finds; the count decides the exit
// code.
int failures = 0;

void Fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    ++failures;
}

// "layer NAME: FOLDER...", "except FILE -> HEADER: REASON".
Layers Read(const fs::path& file) {
    Layers layers;
    std::ifstream in(file);
    if (!in) {
        // Reading goes on with nothing to read, so the layers stay empty and each source file is
        // then reported as lying in none.
        Fail(file.string(), "cannot be read");
    }
    std::string line;
    int number = 0;
    std::string name = file.filename().string();
    while (std::getline(in, line)) {
        ++number;
        std::string where = "src/" + name + ":" + std::to_string(number);
        // Without a "#", `find` gives `npos` and the whole line is kept. A "#" cuts the line
        // anywhere, even within a reason.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        std::string rest = Trim(line.substr(keyword.size()));
        if (keyword == "layer") {
            auto colon = rest.find(':');
            if (colon == std::string::npos) {
                Fail(where, "a layer is written \"layer NAME: FOLDER...\"");
                continue;
            }
            // The height is the number of layers before this one, so it must be taken before the
            // name is added.
            Layer layer{Trim(rest.substr(0, colon)), static_cast<int>(layers.Names.size())};
            layers.Names.push_back(layer.Name);
            std::istringstream folders(rest.substr(colon + 1));
            std::string folder;
            while (folders >> folder) {
                // `emplace` keeps the first placement, so the second is reported and has no
                // effect.
                if (!layers.Folders.emplace(folder, layer).second) {
                    Fail(where, folder + " is placed twice");
                }
            }
        } else if (keyword == "except") {
            auto arrow = rest.find("->");
            if (arrow == std::string::npos) {
                Fail(where, "an exception is written \"except FILE -> HEADER: REASON\"");
                continue;
            }
            std::string from = Trim(rest.substr(0, arrow));
            std::string to = Trim(rest.substr(arrow + 2));
            std::string reason;
            // The first colon after the arrow ends the header, so a reason may hold colons of its
            // own.
            auto colon = to.find(':');
            if (colon != std::string::npos) {
                reason = Trim(to.substr(colon + 1));
                to = Trim(to.substr(0, colon));
            }
            if (reason.empty()) {
                Fail(where, "an exception says in one line why it stays: \"except FILE -> HEADER: REASON\"");
            }
            // An exception without a reason is still entered after its failure, so that its
            // include is not reported as well.
            if (!layers.Exceptions.emplace(std::pair{from, to}, Listed{reason, number}).second) {
                Fail(where, "listed twice");
            }
        } else {
            Fail(where, "unknown line: " + line);
        }
    }
    // Counts distinct pairs, as a repeated one does not enter the map: 10 pass and 11 fail.
    if (static_cast<int>(layers.Exceptions.size()) > layers.MostExceptions) {
        Fail("src/" + name, "lists " + std::to_string(layers.Exceptions.size()) + " exceptions; at most " +
                                std::to_string(layers.MostExceptions) + " may stay");
    }
    return layers;
}

// The header that an include names: beside the file first, then from src/ and the root, as the compiler looks.
std::string Resolve(const fs::path& root, const std::string& file, const std::string& header) {
    // Normalizing folds the dots, so "../b/x.h" in src/a/f.cpp becomes src/b/x.h, which the
    // layers' folders can match.
    fs::path beside = (fs::path(file).parent_path() / header).lexically_normal();
    if (fs::exists(root / beside)) {
        return beside.generic_string();
    }
    if (fs::exists(root / "src" / header)) {
        return (fs::path("src") / header).lexically_normal().generic_string();
    }
    // A header found in neither place keeps its path as written; unless a listed folder holds
    // that, `main` passes over it.
    return (fs::path(header)).lexically_normal().generic_string();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: tavrik-layers ROOT\n");
        // Differs from the 1 of a failed check.
        return 2;
    }
    fs::path root = argv[1];
    Layers layers = Read(root / "src" / "layers.txt");

    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
            files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    // The order in which a folder is walked is unspecified; sorting keeps the report the same from
    // run to run.
    std::sort(files.begin(), files.end());

    for (const auto& file : files) {
        const Layer* from = layers.Of(file);
        if (from == nullptr) {
            Fail(file, "lies in no layer: place its folder in src/layers.txt");
            continue;
        }
        std::ifstream in(root / file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::string text = Trim(line);
            // Searching backwards from position 0 can match only there, so this asks whether the
            // line starts with the word.
            if (text.rfind("#include", 0) != 0) {
                continue;
            }
            auto open = text.find('"');
            // Without an opening quote `close` is `npos` too, so includes in angle brackets are
            // skipped below.
            auto close = open == std::string::npos ? open : text.find('"', open + 1);
            if (close == std::string::npos) {
                continue;
            }
            std::string header = Resolve(root, file, text.substr(open + 1, close - open - 1));
            const Layer* to = layers.Of(header);
            // An include within a layer, at equal height, is allowed, as is a header that no layer
            // holds.
            if (to == nullptr || to->Height <= from->Height) {
                continue;
            }
            // Drops the "src/", so that src/engine/io/files.h is looked up and reported as
            // engine/io/files.h.
            std::pair key{file, header.substr(4)};
            if (auto found = layers.Exceptions.find(key); found != layers.Exceptions.end()) {
                // Marked only for an include that does point up, so an exception for one that
                // points down counts as unused.
                found->second.Used = true;
                continue;
            }
            Fail(file + ":" + std::to_string(number),
                 "the " + from->Name + " layer includes " + key.second + " of the " + to->Name +
                     " layer, which lies above it. Reach up through an interface declared below and filled in above "
                     "(a facade in src/core/facades/, set by src/app/) or an event of the message broker "
                     "(core/messages/); see \"Layers\" in docs/architecture.md");
        }
    }

    // Must follow the walk over all files, as only then is it known which exceptions were needed.
    for (const auto& [key, listed] : layers.Exceptions) {
        if (!listed.Used) {
            Fail("src/layers.txt:" + std::to_string(listed.Line),
                 key.first + " no longer includes " + key.second + " upward: remove the exception");
        }
    }
    return failures == 0 ? 0 : 1;
}
