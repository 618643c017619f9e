/*
 * Builds scene objects from XML text and checks the fields, links, clones and error messages that
 * come out. Types list their fields in Describe, and those that an element may name directly are
 * registered; the kit map serves as a folder of files, in which tall_tower builds on bell_tower.
 * Overrides are applied and "#Name" links resolved before objects wake, which Bell records in
 * OnWake. Config assets and templates are loaded through ResourceSet, which hands the same one to
 * every caller.
 */
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Mood { Calm, Angry = 7 };

struct Stop {
    static void Describe(Fields<Stop>& fields) {
        fields.Add("at", &Stop::at);
        fields.Add("wait", &Stop::wait);
    }
    Ref<Transform> at;
    std::optional<float> wait;
};

class Bell : public Component {
public:
    static void Describe(Fields<Bell>& fields) {
        fields.Add("label", &Bell::label);
        fields.Add("tint", &Bell::tint);
        fields.Add("mood", &Bell::mood);
        fields.Add("stops", &Bell::stops);
        fields.Add("other", &Bell::other);
        fields.Add("onRing", &Bell::onRing);
        // Makes Hear callable by name from an event attribute such as onRing="#Inner.Bell.Hear"; a
        // name not listed is refused with "no method".
        fields.Method("Hear", &Bell::Hear);
    }
    void Hear(int value) { heard.push_back(value); }

    std::string label, labelAtWake;
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<Stop> stops;
    Ref<Bell> other;
    Event<int> onRing;
    std::vector<int> heard;

private:
    // Reads through other, so a Roof that wakes with Cellar's overridden label proves that links
    // and overrides were in place first.
    void OnWake() override { labelAtWake = other ? other->label : label; }
};
TAVRIK_REGISTER(Bell);

struct BigBell : Bell {
    static void Describe(Fields<BigBell>& fields) {
        // Brings in Bell's fields, which lets a BigBell that replaces a Bell keep the values
        // already set on it.
        fields.Base<Bell>();
        fields.Required("rope", &BigBell::rope);
    }
    Ref<SceneObject> rope;
};
TAVRIK_REGISTER(BigBell);

struct BellConfig : ConfigAsset {
    static void Describe(Fields<BellConfig>& fields) {
        fields.Add("sizes", &BellConfig::sizes);
        fields.Add("bell", &BellConfig::bell);
        fields.Add("next", &BellConfig::next);
    }
    std::vector<int> sizes;
    Ref<Bell> bell;
    std::shared_ptr<BellConfig> next;
};
TAVRIK_REGISTER(BellConfig);

// In bell_tower, "$$" gives a plain dollar sign, "${title}" the parameter and "$gold" the constant
// from theme.xml, so the title "north" yields the label "$ north". Children written inside a tower
// go where its Slot stands.
const std::map<std::string, std::string> kit{
    {"ui/theme.xml", R"(<Theme><Constant name="gold" value="#FFC542"/></Theme>)"},
    {"kit/bell_tower.xml", R"(
        <Bell label="$$ ${title}" tint="$gold" onRing="$action">
          <Parameter name="title" default="tower"/>
          <Parameter name="action"/>
          <Object name="Roof"><Bell other="#Cellar"/></Object>
          <Object name="Inside"><Slot/><Object name="Last"/></Object>
          <Bell name="Cellar" other="#Roof"/>
        </Bell>)"},
    {"kit/tall_tower.xml", R"(<BellTower title="tall" mood="angry" scale="2"/>)"}};

Ref<Bell> BellAt(const Ref<SceneObject>& root, std::string_view path) {
    return root->transform->Find(path)->GetComponent<Bell>();
}

}  // namespace

TEST(Templates, NestWithParametersSlotsAndOverrides) {
    // The xml delimiter is needed because the text holds )" after Hear(9, which would end a plain
    // raw string early.
    const auto town = InstantiateXml(R"xml(
        <Object name="Town">
          <TallTower name="North" title="north" action="#Roof.Bell.Hear; #Roof.Bell.Hear(9)">
            <Override target="Cellar" label="deep" active="false"/>
            <Object name="Guest"/>
          </TallTower>
          <TallTower name="South"><BigBell replaces="Bell" rope="." mood="Calm"/></TallTower>
          <Bell name="Roof"><stops><Item at="#North/Cellar" wait="2"/><Item at="#South"/></stops></Bell>
        </Object>)xml",
                                     kit);
    const auto north = BellAt(town, "North");
    EXPECT_EQ(north->label, "$ north");
    EXPECT_EQ(north->tint.ToHex(), "FFC542FF");
    EXPECT_EQ(north->mood, Mood::Angry);
    EXPECT_EQ(north->transform->LocalScale(), Vector3::One * 2);
    // Guest takes the Slot's place and so comes before Last.
    EXPECT_EQ(town->transform->Find("North/Inside")->Child(0)->sceneObject->name, "Guest");
    EXPECT_EQ(BellAt(town, "North/Roof")->labelAtWake, "deep");
    // The override switched Cellar off, so it has not woken, although Roof could already read its
    // label.
    EXPECT_FALSE(BellAt(town, "North/Cellar")->HasWoken());

    const auto south = BellAt(town, "South").As<BigBell>();
    // The replaced Bell's label carries over, while the mood given on BigBell itself wins over the
    // template's "angry".
    EXPECT_EQ(south->label, "$ tall");
    EXPECT_EQ(south->mood, Mood::Calm);
    EXPECT_EQ(south->rope, south->sceneObject);
    EXPECT_EQ(south->sceneObject->Components().size(), 1u);

    // "#Roof" is the town's, where it was written, and not the tower's.
    const auto roof = BellAt(town, "Roof");
    // The first call in action is written without an argument and receives the event's 3; the
    // second has its own 9.
    north->onRing(3);
    EXPECT_THAT(roof->heard, ElementsAre(3, 9));
    EXPECT_THAT(InspectFields(*roof), testing::Contains(HasSubstr("\"Town/North/Cellar\", wait = 2}")));
}

TEST(Templates, ClonesPointInsideThemselvesAndKeepWhatLiesOutside) {
    const auto original = InstantiateXml(R"(
        <Object>
          <Bell name="Outside"/>
          <Bell name="Tower" other="#Outside" onRing="#Inner.Bell.Hear">
            <stops><Item at="#Inner"/></stops>
            <Bell name="Inner"/>
          </Bell>
        </Object>)");
    const auto tower = BellAt(original, "Tower");
    // Added in code, not in markup, and so not cloned: if it were, ringing the copy would put 1
    // into the list of tower or of copy.
    tower->onRing.Add(tower, &Bell::Hear);
    const auto copy = Instantiate(tower, {.position = Vector3::Up});
    const auto inner = BellAt(copy->sceneObject, "Inner");

    copy->onRing(1);
    EXPECT_THAT(inner->heard, ElementsAre(1));
    EXPECT_TRUE(tower->heard.empty() && copy->heard.empty());
    EXPECT_EQ(copy->stops.at(0).at, inner->transform);
    EXPECT_EQ(copy->other, tower->other);
    EXPECT_EQ(inner->transform->Position(), Vector3::Up);
}

TEST(Templates, MistakesNameTheirFileAndLineAndLeaveNothingBehind) {
    const std::pair<const char*, const char*> mistakes[] = {{"<Bell", ""},
                                                            {"<Nothing/>", "no component, template or field"},
                                                            {"<Bell size='1'/>", "no field \"size\""},
                                                            {"<Bell mood='sad'/>", "Calm Angry"},
                                                            {"<Bell tint='$lead'/>", "neither a parameter"},
                                                            {"<Bell other='#Nobody'/>", "no object \"Nobody\""},
                                                            {"<Bell other='missing'/>", "missing.xml"},
                                                            {"<Bell onRing='Bell.Shout'/>", "no method \"Shout\""},
                                                            {"<BigBell/>", "needs its field \"rope\""},
                                                            {"<BellConfig/>", "not a component"},
                                                            {"<Object position='1 2'/>", "1 or 3 numbers"},
                                                            {"<Object layer='Attic'/>", "no layer"},
                                                            {"<Override target='Attic'/>", "no descendant"}};
    for (const auto& [xml, problem] : mistakes) {
        EXPECT_THAT([&] { InstantiateXml(std::string("<Object>\n") + xml + "</Object>"); },
                    ThrowsMessage<ContentError>(testing::AllOf(HasSubstr("test/test.xml:2:"), HasSubstr(problem))));
    }
    // Counts live objects, so a tree left half built by one of the failures would show here.
    EXPECT_EQ(SceneObject::Count(), 0);
}

TEST(Templates, EndlessExpansionIsRefused) {
    // Each level holds two of the next, so level 0 would grow to 2^40, over a trillion, copies of
    // level40. No file contains itself, so only a limit on the amount can stop it.
    std::map<std::string, std::string> files{{"level40.xml", "<Object/>"}};
    for (int level = 0; level < 40; ++level) {
        const std::string next = "<Level" + std::to_string(level + 1) + "/>";
        files["level" + std::to_string(level) + ".xml"] = "<Object>" + next + next + "</Object>";
    }
    EXPECT_THAT([&] { InstantiateXml("<Level0/>", files); }, ThrowsMessage<ContentError>(HasSubstr("too many")));
    // The text itself goes by the name test.xml, so Test refers back to it.
    EXPECT_THAT([] { InstantiateXml("<Object><Test/></Object>"); }, ThrowsMessage<ContentError>(HasSubstr("itself")));
}

TEST(Resources, LoadOnceAcrossDependenciesAndRefuseCycles) {
    const auto shared = ResourceSet::FromFiles("shared", kit);
    const auto bundle = ResourceSet::FromFiles(
        "bundle",
        {{"bells.xml", "<BellConfig sizes='1, 2' bell='kit/tall_tower'/>"}, {"loop.xml", "<BellConfig next='loop'/>"}});
    bundle->DependOn(shared);
    const auto config = bundle->Load<BellConfig>("bells");
    EXPECT_EQ(config, bundle->Load<BellConfig>("bells"));
    EXPECT_THAT(config->sizes, ElementsAre(1, 2));
    // The config points at the template itself and not at a copy, which is why the bell has not
    // woken.
    EXPECT_EQ(config->bell->sceneObject, shared->LoadTemplate("kit/tall_tower"));
    EXPECT_FALSE(config->bell->HasWoken());

    EXPECT_THROW(bundle->Load<BellConfig>("loop"), ContentError);
    EXPECT_THROW(shared->DependOn(bundle), ContentError);
    // The config outlives the templates it names, and its Ref turns empty instead of dangling.
    shared->DestroyTemplates();
    EXPECT_FALSE(config->bell);
}

}  // namespace tavrik
