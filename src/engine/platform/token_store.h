#pragma once

#include <string>

#include "engine/tasks/task.h"

/// Keeps secrets between runs: in the desktop's keyring, or in a file that only the user can read. Until it is opened
/// it keeps them in memory.
namespace tavrik::TokenStore {

enum class Keyring { Use, Avoid };

/// The file holds the secrets when the keyring is avoided, or does not answer.
void Open(std::string file, Keyring keyring);

/// Empty when there is none. It only waits the first time that the keyring is asked.
Task<std::string> Read(std::string key);
/// A later Read sees this at once.
void Write(const std::string& key, const std::string& secret);
void Erase(const std::string& key);

}  // namespace tavrik::TokenStore
