/*
 * Turns the program's arguments into a CommandLine and then starts what it describes. Parse first
 * collects raw texts in one pass, then checks and converts them, so the order of the options does
 * not matter. Each failure is thrown as std::invalid_argument with a text for the user. Start acts
 * on the finished result and either launches the app or shows a single file.
 */
#include "app/command_line.h"

#include <map>
#include <stdexcept>

#include "app/start_up.h"
#include "engine/inspection/show_file.h"
#include "engine/io/enum_names.h"
#include "engine/io/picture.h"
#include "engine/io/text.h"
#include "engine/platform/device.h"
#include "engine/platform/links.h"

namespace tavrik {
namespace {

Edition ParseEdition(const std::string& name) {
    const auto edition = ParseEnum<Edition>(name);
    return edition ? *edition : throw std::invalid_argument("--edition takes phone, studio or web, not " + name + ".");
}

std::pair<int, int> ParseWindowSize(const std::string& text) {
    const auto sides = Split(text, "x");
    const auto side = [&](int index) {
        // "450x800" splits into two parts and gives 450 and 800. "450", "450x" and "0x800" all
        // yield a 0 somewhere, which the range check below turns into the error.
        const int pixels = sides.size() == 2 ? ParseInt(sides[index]).value_or(0) : 0;
        return pixels > 0 && pixels <= Picture::MaxSide
                   ? pixels
                   : throw std::invalid_argument("--size takes a width and a height, as 450x800, not " + text + ".");
    };
    return {side(0), side(1)};
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments, Edition usual) {
    CommandLine line;
    std::string edition = std::string(EnumName(usual));
    std::string size;
    std::string rooms = "udp";
    // The pointers lead to locals and to fields of line, so storing a value needs no branch for
    // each option. When an option is repeated, the last value stays.
    const std::map<std::string, std::string*> values{{"--edition", &edition},
                                                     {"--data", &line.launch.dataFolder},
                                                     {"--server", &line.launch.serverUrl},
                                                     {"--game", &line.launch.gameSlug},
                                                     {"--size", &size},
                                                     {"--rooms", &rooms},
                                                     {"--show", &line.fileToShow}};

    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        const std::string& option = *argument;
        if (option == "--help" || option == "-h") {
            // Parsing goes on, so a bad argument after --help still throws.
            line.wantsHelp = true;
        } else if (option == "expand-window") {
            line.launch.expandWindow = true;
        } else if (!option.starts_with("-") && option.find("://") != std::string::npos && line.link.empty()) {
            // Just the first link is taken: with link filled, a second one falls through to the
            // unknown option error.
            line.link = option;
        } else if (!values.contains(option)) {
            throw std::invalid_argument("There is no option " + option + ". The options are:\n" + TrimEnd(Options));
        } else if (++argument == arguments.end() || argument->empty() || argument->starts_with("--")) {
            // Reached by "--size" at the end, by an empty value and by "--size --help". A value
            // with a single dash is accepted.
            throw std::invalid_argument(option + " needs a value.");
        } else {
            *values.at(option) = *argument;
        }
    }

    const std::string& server = line.launch.serverUrl;
    if (!server.empty() && !server.starts_with("http://") && !server.starts_with("https://")) {
        throw std::invalid_argument("--server takes an address that begins with http:// or https://.");
    }
    if (rooms != "udp" && rooms != "socket") {
        throw std::invalid_argument("--rooms takes udp or socket, not " + rooms + ".");
    }
    line.launch.roomsOverSocket = rooms == "socket";
    line.launch.edition = ParseEdition(edition);
    const char* usualSize = line.launch.edition == Edition::Phone ? "450x800" : "1280x720";
    // An empty size means that --size was not given, since the loop rejects empty values. The
    // edition must be known by now, as it picks the default.
    std::tie(line.width, line.height) = ParseWindowSize(size.empty() ? usualSize : size);
    return line;
}

void CommandLine::Start() const {
    if (fileToShow.empty()) {
        // Set before the start, so that the link is in place when the application comes up. With
        // --show, the link is not used.
        Links::SetLaunchAddress(link);
        StartApplication(launch);
    } else {
        Device::SetType(launch.edition == Edition::Phone ? DeviceType::Handheld : DeviceType::Desktop);
        ShowFile(fileToShow);
    }
}

}  // namespace tavrik
