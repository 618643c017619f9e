/*
 * Tests the driver's script commands on real pages, scenes and files, and the driver's handling of
 * time. Most tests put something on the screen, run a script through RunScript and compare the
 * text that comes back, which is either the printed output or the error. The others call Driver or
 * ShowFile directly.
 */
#include <sstream>

#include "engine/inspection/placed_assets.h"
#include "engine/inspection/show_file.h"
#include "engine/io/files.h"
#include "engine/io/picture.h"
#include "engine/tasks/workers.h"
#include "tests/support/test_world.h"
#include "tools/drive/commands.h"

namespace tavrik {
namespace {

using testing::HasSubstr;

/// What the script prints, or else its error.
std::string RunScript(const std::string& script) {
    // A failing command gives back its error alone, and what earlier commands printed is dropped.
    // Exceptions other than DriverError go on to the caller.
    Driver driver;
    std::istringstream lines(script);
    std::ostringstream output;
    try {
        RunCommands(driver, lines, output);
    } catch (const DriverError& error) {
        return error.what();
    }
    return output.str();
}

TEST(Driver, WorksTheGalleryAndTakesItsPicture) {
    ShowFile("gallery/widgets");
    const std::string file = JoinPath(DataFolder(), "shot.png");
    const std::string printed = RunScript(R"(
        # Names, texts and points are all targets.
        tap Choices/Hints
        tap Published
        tap Search
        type two  words
        key Ctrl+Backspace
        until two 1
        list
        inspect Volume
        shot )" + file);
    EXPECT_THAT(printed, testing::ContainsRegex("Toggle \"Hints\" at [0-9 ]+ size 52x32 on"));
    EXPECT_THAT(printed, testing::ContainsRegex("size [0-9x]+ on\n  text \"Published\""));
    EXPECT_THAT(printed, HasSubstr("value = 0.6"));
    const Picture picture = ReadPicture(file);
    EXPECT_EQ(picture.width, 450);
    EXPECT_EQ(picture.At(2, 400), (Color32{0x12, 0x14, 0x1F}));
}

TEST(Driver, SaysWhichCommandFailedAndWhy) {
    InstantiateXml(R"(<Screen name="Page">
        <PrimaryButton text="Buried"/><PrimaryButton name="Hidden" active="false"/><Scrim name="Veil"/></Screen>)");
    // The first case checks the whole message, with its line number; the others check only the
    // reason. Two words after tap are read as X and Y, so "Two" is taken for a bad number. On a
    // screen 450 wide the last column is 449, which puts 450 just outside.
    const std::pair<const char*, const char*> cases[] = {
        {"wait 0\ntap Buried", "Line 2, tap Buried: \"Buried\" is covered by Page/Veil."},
        {"tap Hidden", "is not visible"},
        {"until Hidden 0.5", "did not show within 0.5 s"},
        {"tap Two words", "\"Two\" is not a number"},
        {"tap 450 10", "off the screen"},
        {"drag 1 2 3", "Write it as: drag X1 Y1 X2 Y2"},
        {"key Hyper", "no key named"},
        {"type hello", "No text field"},
        {"inspect Nobody", "Nothing is named"},
        {"dance", "no such command"}};
    for (const auto& [script, message] : cases) {
        EXPECT_THAT(RunScript(script), HasSubstr(message));
    }
}

TEST(Driver, ListsAssetsAtTheirPointsInAScreenshot) {
    InstantiateXml(R"(<Object><Camera name="Eye" fieldOfView="90"/>
        <Object name="Tree" position="0 5 10"/><Object name="Rock" position="0 0 -10"/></Object>)");
    listPlacedAssets = [&] {
        return std::vector<PlacedAsset>{{"x_tree", SceneObject::Find("Tree")}, {"x_rock", SceneObject::Find("Rock")}};
    };
    // At 90 degrees the view reaches as far up as it is deep, so a point 5 up and 10 ahead lies
    // halfway from the centre to the top: 600 of 800 pixels up, or row 199 counted from 0 at the
    // top. Rock is behind the camera.
    EXPECT_EQ(RunScript("assets"),
              "x_tree \"Tree\" position 0.00 5.00 10.00 screen 225 199\n"
              "x_rock \"Rock\" position 0.00 0.00 -10.00 off screen\n");
}

TEST(Driver, OutrunsRealTimeOnlyWhileNoWorkIsInFlight) {
    Driver driver;
    const DateTime start = DateTime::Now();
    driver.Wait(600);
    EXPECT_GE(DateTime::Now().microseconds - start.microseconds, 599'000'000);

    const auto job = RunOnWorker([] { usleep(200'000); });
    // The job takes 0.2 real seconds. If the driver ran ahead while waiting for it, these 10
    // seconds would be over before the job was done.
    const auto timeOut = After(RealSeconds(10));
    driver.Until([&] { return job.IsDone(); });
    EXPECT_TRUE(timeOut.IsRunning());
}

TEST(Driver, ShowingAnUnusableFileNamesIt) {
    for (const char* name : {"broken.glb", "broken.xml", "notes.txt"}) {
        const std::string path = JoinPath(DataFolder(), name);
        const auto failsClearly = testing::ThrowsMessage<std::runtime_error>(HasSubstr(name));
        // Tried once before this test writes the file and once with nonsense in it; both errors
        // must name the file.
        EXPECT_THAT([&] { ShowFile(path); }, failsClearly);
        WriteFile(path, "glTF<and then nonsense");
        EXPECT_THAT([&] { ShowFile(path); }, failsClearly);
    }
}

}  // namespace
}  // namespace tavrik
