#include "engine/io/json.h"

#include <fmt/core.h>

#include <algorithm>
#include <unordered_map>

#include "engine/io/text.h"

namespace tavrik {
namespace {

/// Builds the tree from the parser's events. The library's own builder has no depth limit, and copies an ordered
/// object's whole content each time the object grows.
class JsonTreeBuilder final : public nlohmann::json_sax<Json> {
public:
    std::string problem;
    std::optional<std::size_t> problemOffset;

    Json TakeResult() { return std::move(values.back()); }

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(std::int64_t value) override { return Add(value); }
    bool number_unsigned(std::uint64_t value) override { return Add(value); }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(); }
    bool start_array(std::size_t) override { return Open(); }

    bool key(std::string& name) override {
        keys.push_back(std::move(name));
        return true;
    }

    bool end_array() override {
        const auto first = values.begin() + Close();
        Json::array_t array(std::make_move_iterator(first), std::make_move_iterator(values.end()));
        values.erase(first, values.end());
        return Add(std::move(array));
    }

    bool end_object() override {
        constexpr std::size_t MostKeysToScan = 64;
        const std::size_t first = Close();
        const std::size_t count = values.size() - first;
        Json::object_t object;
        object.reserve(count);
        std::unordered_map<std::string, bool> seen;
        for (std::size_t i = 0; i < count; ++i) {
            std::string& name = keys[keys.size() - count + i];
            Json& value = values[first + i];
            if (count > MostKeysToScan) {
                if (seen.emplace(name, true).second) {
                    object.emplace_back(std::move(name), std::move(value));
                } else {
                    object[name] = std::move(value);
                }
                continue;
            }
            // A key given twice keeps its first place and its last value.
            const auto same =
                std::ranges::find(object, name, [](const auto& member) -> const std::string& { return member.first; });
            if (same == object.end()) {
                object.emplace_back(std::move(name), std::move(value));
            } else {
                same->second = std::move(value);
            }
        }
        keys.resize(keys.size() - count);
        values.resize(first);
        return Add(std::move(object));
    }

    bool parse_error(std::size_t offset, const std::string&, const Json::exception& error) override {
        // The library's message starts with its own code and position, and ends by quoting input, which may be secret.
        const std::string_view message = error.what();
        const std::size_t dash = message.find(" - ");
        problem = dash == message.npos ? "malformed JSON" : Split(message.substr(dash + 3), "; last read")[0];
        problemOffset = offset;
        return false;
    }

private:
    bool Add(Json value) {
        values.push_back(std::move(value));
        return true;
    }

    bool Open() {
        starts.push_back(values.size());
        if (starts.size() > MaxJsonDepth) {
            problem = "nested too deeply";
        }
        return problem.empty();
    }

    std::ptrdiff_t Close() {
        const std::size_t start = starts.back();
        starts.pop_back();
        return static_cast<std::ptrdiff_t>(start);
    }

    std::vector<Json> values;
    std::vector<std::string> keys;
    std::vector<std::size_t> starts;
};

}  // namespace

Json ParseJson(std::string_view text, std::string_view source) {
    JsonTreeBuilder builder;
    if (Json::sax_parse(text, &builder)) {
        return builder.TakeResult();
    }
    if (!builder.problemOffset) {
        throw JsonError(source, builder.problem);
    }
    const auto line =
        1 + std::ranges::count(text.substr(0, std::max<std::size_t>(*builder.problemOffset, 1) - 1), '\n');
    throw JsonError(fmt::format("{}:{}", source, line), builder.problem);
}

std::optional<Json> TryParseJson(std::string_view text) {
    JsonTreeBuilder builder;
    if (!Json::sax_parse(text, &builder)) {
        return std::nullopt;
    }
    return std::optional<Json>(std::in_place, builder.TakeResult());
}

std::string JsonText(const Json& json, Formatting formatting) {
    return json.dump(formatting == Formatting::Indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

std::string QuoteJson(std::string_view text) {
    const auto isPlain = [](unsigned char byte) { return byte >= ' ' && byte < 0x80 && byte != '"' && byte != '\\'; };
    return std::ranges::all_of(text, isPlain) ? '"' + std::string(text) + '"' : JsonText(Json(text));
}

const Json& JsonAt(const Json& json, std::string_view path) {
    static const Json nothing;
    const Json* value = &json;
    for (const std::string& name : Split(path, ".", EmptyPieces::Skip)) {
        const auto member = value->find(name);
        if (member == value->end()) {
            return nothing;
        }
        value = &*member;
    }
    return *value;
}

}  // namespace tavrik
