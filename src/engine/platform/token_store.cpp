#include "engine/platform/token_store.h"

#ifndef __EMSCRIPTEN__
#include <libsecret/secret.h>
#include <unistd.h>

#include <thread>
#endif

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/object/immortal.h"
#include "engine/tasks/workers.h"

namespace tavrik {
namespace {

#ifndef __EMSCRIPTEN__
/// How long the keyring may take, its unlock prompt included.
constexpr unsigned KeyringPatienceSeconds = 20;

const SecretSchema tokenSchema{
    .name = "tavrik.Tokens", .flags = SECRET_SCHEMA_NONE, .attributes = {{"store", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

/// Cancels a call to the keyring that takes too long.
class KeyringDeadline {
public:
    KeyringDeadline() {
        std::thread([cancellable = g_object_ref(cancellable)] {
            sleep(KeyringPatienceSeconds);
            g_cancellable_cancel(cancellable);
            g_object_unref(cancellable);
        }).detach();
    }
    KeyringDeadline(const KeyringDeadline&) = delete;
    ~KeyringDeadline() { g_object_unref(cancellable); }

    GCancellable* const cancellable = g_cancellable_new();
};
#endif

/// All secrets are one JSON object. It is in the file only while the keyring does not hold it, so the file wins.
struct TokenShelf {
    std::string file;
    bool usesKeyring = false;

    std::string Load() const {
        if (const auto text = file.empty() ? std::nullopt : ReadFileIfExists(file)) {
            return *text;
        }
        if (!usesKeyring) {
            return {};
        }
#ifdef __EMSCRIPTEN__
        return {};
#else
        char* secret = secret_password_lookup_sync(&tokenSchema, KeyringDeadline().cancellable, nullptr, "store",
                                                   file.c_str(), nullptr);
        const std::string text = secret ? secret : "";
        secret_password_free(secret);
        return text;
#endif
    }

    void Save(const std::string& text) const {
#ifndef __EMSCRIPTEN__
        if (usesKeyring &&
            secret_password_store_sync(&tokenSchema, SECRET_COLLECTION_DEFAULT, "Tavrik sign-in", text.c_str(),
                                       KeyringDeadline().cancellable, nullptr, "store", file.c_str(), nullptr)) {
            RemoveFile(file);
            return;
        }
#endif
        if (!file.empty()) {
            WriteFile(file, text, FileAccess::OwnerOnly);
        }
    }
};

struct TokenState {
    TokenShelf shelf;
    Json secrets = Json::object();  ///< An erased one is empty, so that loading does not bring it back.
    Task<> loading;
    Task<> saving;
    bool isUnsaved = false;
};

void AdoptStoredTokens(const std::string& text) {
    Json& secrets = Immortal<TokenState>().secrets;
    const Json stored = TryParseJson(text).value_or(Json::object());
    for (const auto& [key, secret] : stored.items()) {
        if (secret.is_string() && !secrets.contains(key)) {
            secrets[key] = secret;
        }
    }
}

Task<> LoadTokensOnWorker(TokenShelf shelf) {
    AdoptStoredTokens(co_await RunOnWorker([shelf] { return shelf.Load(); }));
}

Task<> SaveTokensOnWorker() {
    auto& tokens = Immortal<TokenState>();
    co_await tokens.loading;
    while (std::exchange(tokens.isUnsaved, false)) {
        co_await RunOnWorker([shelf = tokens.shelf, text = tokens.secrets.dump()] { shelf.Save(text); });
    }
}

}  // namespace

void TokenStore::Open(std::string file, Keyring keyring) {
    auto& tokens = Immortal<TokenState>();
#ifdef __EMSCRIPTEN__
    // A browser has no keyring: the file lies in the storage that the browser keeps for the page's own origin.
    keyring = Keyring::Avoid;
#endif
    tokens = {.shelf = {std::move(file), keyring == Keyring::Use}};
    if (tokens.shelf.usesKeyring) {
        tokens.loading = LoadTokensOnWorker(tokens.shelf);
    } else {
        AdoptStoredTokens(tokens.shelf.Load());
    }
}

Task<std::string> TokenStore::Read(std::string key) {
    auto& tokens = Immortal<TokenState>();
    co_await tokens.loading;
    co_return tokens.secrets.value(key, "");
}

void TokenStore::Write(const std::string& key, const std::string& secret) {
    auto& tokens = Immortal<TokenState>();
    if (std::exchange(tokens.secrets[key], secret) == secret) {
        return;
    }
    if (!tokens.shelf.usesKeyring) {
        tokens.shelf.Save(tokens.secrets.dump());
        return;
    }
    tokens.isUnsaved = true;
    if (tokens.saving.IsDone()) {
        tokens.saving = SaveTokensOnWorker();
    }
}

void TokenStore::Erase(const std::string& key) {
    Write(key, "");
}

}  // namespace tavrik
