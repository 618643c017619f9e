/*
 * Signs this app and a second one in to a single account by the same commands, and lets a test
 * follow the second app through its output. The account has to exist on the server before the
 * commands run.
 */
#include "tests/economy/other_device.h"

#include <chrono>
#include <iostream>
#include <sstream>
#include <thread>

#include "backend/accounts/authenticator.h"
#include "economy/wallet/economy_service.h"
#include "engine/io/files.h"
#include "server/administration.h"
#include "tools/drive/commands.h"

namespace tavrik::OtherDevice {

const std::string SignInCommands =
    "tap ProfileTab\ntap LogInWithEmail\ntap Email\ntype ada@example.org\ntap Password\ntype correct "
    "horse\ntap SubmitLogin\nuntil \"You're signed in!\" 30\nwait 3\n";

std::string SignInAsAda(Driver& app) {
    const std::string ada = server::Administration(JoinPath(DataFolder(), "server"))
                                .CreateAccount("ada@example.org", "correct horse", "Ada");
    std::istringstream commands(SignInCommands);
    RunCommands(app, commands, std::cout);
    // The note on screen does not prove that the economy record has arrived, so both are awaited
    // before the caller grants coins.
    app.Until([&] { return Authenticator::CurrentUser.id == ada && EconomyService::Instance()->HasEconomyUser(); }, 30);
    return ada;
}

bool Reached(const OtherApp& other, const std::string& marker) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    // The whole output is searched, so a marker written before the call counts too.
    while (other.Output().find(marker) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace tavrik::OtherDevice
