#include "engine/render/shader.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/io/enum_names.h"
#include "engine/io/text.h"
#include "engine/object/failure.h"
#include "engine/render/gl/program.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

constexpr std::pair<unsigned, const char*> FeatureMacros[] = {
    {ShaderFeature::Textured, "TEXTURED"},        {ShaderFeature::Cutout, "CUTOUT"},
    {ShaderFeature::Blended, "BLENDED"},          {ShaderFeature::Shadows, "SHADOWS"},
    {ShaderFeature::SoftShadows, "SOFT_SHADOWS"}, {ShaderFeature::LocalLights, "LOCAL_LIGHTS"}};

template <class Value>
bool AssignParsed(Value& member, const std::optional<Value>& parsed, const std::string& text) {
    member = parsed ? *parsed : throw std::invalid_argument(fmt::format("\"{}\" is not a possible value", text));
    return true;
}

/// The first word, and the rest.
std::pair<std::string, std::string> SplitOffWord(const std::string& text) {
    // Without a space `find` gives the largest value, which the minimum cuts to the length: the
    // whole text is the word and the rest is empty.
    const std::size_t space = std::min(text.find(' '), text.size());
    return {text.substr(0, space), Trim(text.substr(space))};
}

std::string FileOfShaderNamed(std::string_view name) {
    ResourceSet& set = ResourceSet::App();
    for (const std::string& candidate : set.List("shaders")) {
        // The line break in the pattern keeps a name from matching a longer one that starts with
        // it. It also means that nothing, not even a space, may follow the name in the file.
        if (Contains(set.Read(candidate), fmt::format("#pragma name {}\n", name))) {
            return candidate;
        }
    }
    throw ContentError(fmt::format("there is no shader \"{}\"", name));
}

}  // namespace

bool RenderState::SetFromText(std::string_view member, const std::string& text) {
    // The name is compared first, so the text is parsed only for the member that it is meant for.
    // `AssignParsed` either throws or gives true, which ends the chain.
    return (member == "blend" && AssignParsed(blend, ParseEnum<BlendMode>(text), text)) ||
           (member == "cull" && AssignParsed(cull, ParseEnum<FaceCulling>(text), text)) ||
           (member == "depthTest" && AssignParsed(depthTest, ParseBool(text), text)) ||
           (member == "depthWrite" && AssignParsed(depthWrite, ParseBool(text), text)) ||
           (member == "queue" && AssignParsed(queue, ParseInt(text), text));
}

// Defined here, where `gl::Program` is a complete type, as the `unique_ptr`s in `programs` need it
// to destroy one.
Shader::Shader() = default;
Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    return ResourceSet::App().Load<Shader>(name);
}

std::shared_ptr<Shader> Shader::Load(ResourceSet& set, const std::string& name) {
    if (!name.ends_with(".glsl")) {
        const std::string file = fmt::format("shaders/{}.glsl", name);
        return set.Load<Shader>(set.Has(file) ? file : FileOfShaderNamed(name));
    }
    auto shader = std::make_shared<Shader>();
    std::vector<std::string> included;
    shader->Append(set, name, included);
    for (const auto& [feature, macro] : FeatureMacros) {
        // A plain search of the text, so a mention in a comment counts too, and SHADOWS is also
        // found within SOFT_SHADOWS.
        shader->features |= Contains(shader->source, macro) ? feature : 0;
    }
    return shader;
}

void Shader::Append(ResourceSet& set, const std::string& file, std::vector<std::string>& included) {
    // A file goes in once, however often it is included, so shared definitions are not repeated
    // and circular includes come to an end.
    if (std::ranges::find(included, file) != included.end()) {
        return;
    }
    included.push_back(file);
    const std::size_t stem = file.rfind('/') + 1;
    std::string ownName = file.substr(stem, file.rfind('.') - stem);
    source += "#line 1\n";
    for (int number = 1; const std::string& line : Split(set.Read(file), "\n")) {
        ++number;
        const auto [directive, rest] = SplitOffWord(line);
        if (directive == "#include") {
            Append(set, "shaders/" + Trim(rest, "\""), included);
            source += fmt::format("#line {}", number);
        } else if (directive == "#pragma" && rest.starts_with("name ")) {
            ownName = SplitOffWord(rest).second;
        } else if (directive == "#pragma") {
            ReadPragma(rest, set);
        } else {
            source += line;
        }
        source += '\n';
    }
    // Set at the end because each include has set `name` to its own; the outermost file finishes
    // last and wins.
    name = ownName;
}

void Shader::ReadPragma(const std::string& line, ResourceSet& set) {
    const auto [word, rest] = SplitOffWord(line);
    if (word == "value") {
        const auto [uniform, text] = SplitOffWord(rest);
        defaults.SetFromText(uniform, text, set);
    } else if (!state.SetFromText(word, rest)) {
        throw std::invalid_argument(fmt::format("there is no #pragma {}", word));
    }
}

gl::Program* Shader::Compiled(unsigned wantedFeatures) const {
    // Features that the code does not tell apart are masked off: a wish for 9 from a shader whose
    // features are 1 shares the program stored under 1.
    const auto [entry, isNew] = programs.try_emplace(wantedFeatures & features);
    if (isNew) {
        std::string macros;
        for (const auto& [feature, macro] : FeatureMacros) {
            macros += entry->first & feature ? fmt::format("#define {}\n", macro) : "";
        }
        // The null entry is in the map before compiling starts, so a shader that fails is not
        // compiled again at every draw.
        Guarded(nullptr, "the shader " + name, [&] { entry->second = std::make_unique<gl::Program>(macros + source); });
    }
    return entry->second.get();
}

}  // namespace tavrik
