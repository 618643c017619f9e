#include "backend/graphql/graph_api.h"

#include <algorithm>
#include <map>

#include "backend/graphql/http_handler.h"
#include "backend/user_token.h"
#include "core/config/web_constants.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

class CatalogueReader {
public:
    CatalogueReader(std::string_view text, std::string source) : source(std::move(source)) {
        int line = 0;
        for (const std::string& whole : Split(text, "\n")) {
            ++line;
            const std::string spaced = Replace(Replace(Trim(Split(whole, "#")[0]), "{", " { "), "}", " } ");
            for (std::string& word : Split(spaced, " ", EmptyPieces::Skip)) {
                words.push_back({std::move(word), line});
            }
        }
    }

    std::vector<Query> ReadOperations() {
        std::vector<Query> operations;
        while (next < words.size()) {
            const std::string keyword = Take();
            const std::string name = Take();
            if (keyword == "fragment") {
                Expect("on");
                Take();
                fragments["..." + name] = ReadSelection();
            } else {
                operations.push_back(ReadOperation(keyword, name));
            }
        }
        return operations;
    }

private:
    struct Word {
        std::string text;
        int line = 0;
    };

    Query ReadOperation(const std::string& keyword, const std::string& name) {
        const auto type = ParseEnum<Query::Type>(keyword);
        if (!type) {
            Fail("unknown keyword " + keyword);
        }
        Expect("{");
        Query operation{.name = name, .type = *type, .queryString = Take()};
        if (NextIs("{")) {
            operation.fields = ReadSelection();
        }
        Expect("}");
        return operation;
    }

    std::vector<Query::Field> ReadSelection() {
        std::vector<Query::Field> fields;
        Expect("{");
        while (!NextIs("}")) {
            if (NextIs("{")) {
                for (const Query::Field& inner : ReadSelection()) {
                    fields.push_back({inner.name, inner.depth + 1});
                }
            } else if (const std::string word = Take(); !word.starts_with("...")) {
                fields.push_back({word});
            } else if (fragments.contains(word)) {
                fields.insert(fields.end(), fragments[word].begin(), fragments[word].end());
            } else {
                Fail("unknown fragment " + word);
            }
        }
        Expect("}");
        return fields;
    }

    bool NextIs(std::string_view word) const { return next < words.size() && words[next].text == word; }

    std::string Take() {
        if (next == words.size()) {
            Fail("the file ends too early");
        }
        return words[next++].text;
    }

    void Expect(const std::string& word) {
        if (Take() != word) {
            Fail("expected " + word);
        }
    }

    [[noreturn]] void Fail(const std::string& problem) const {
        throw ContentError(Format("{0}:{1}: {2}", source, words[next - 1].line, problem));
    }

    std::string source;
    std::vector<Word> words;
    std::size_t next = 0;
    std::map<std::string, std::vector<Query::Field>> fragments;
};

}  // namespace

std::shared_ptr<GraphApi> GraphApi::Load(ResourceSet& resources, const std::string& name) {
    auto api = std::make_shared<GraphApi>();
    api->operations = CatalogueReader(resources.Read(name), resources.Describe(name)).ReadOperations();
    return api;
}

std::string GraphApi::JsonToArgument(std::string json) {
    if (json.starts_with('{') && json.ends_with('}')) {
        json.front() = json.back() = ' ';
    }
    for (std::size_t open = json.find('"'); open != json.npos;) {
        std::size_t close = open + 1;
        while (close < json.size() && json[close] != '"') {
            close += json[close] == '\\' ? 2 : 1;
        }
        if (close + 1 < json.size() && json[close + 1] == ':') {
            json[open] = json[close] = ' ';
        }
        open = json.find('"', close + 1);
    }
    return json;
}

Task<HttpResponse> GraphApi::Post(const Query& query) {
    return HttpHandler::PostAsync(WebConstants::SERVERLESS_URL(), query, UserToken::Get());
}

const Query* GraphApi::GetQueryByName(std::string_view name, Query::Type type) const {
    const auto found =
        std::ranges::find_if(operations, [&](const Query& q) { return q.name == name && q.type == type; });
    return found == operations.end() ? nullptr : &*found;
}

}  // namespace tavrik
