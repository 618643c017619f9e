#include "engine/platform/token_store.h"

#ifndef __EMSCRIPTEN__
#include <libsecret/secret.h>
#include <unistd.h>

#include <optional>
#include <thread>
#endif

#include "engine/io/files.h"
#include "engine/io/io_error.h"
#include "engine/io/json.h"
#include "engine/object/immortal.h"
#include "engine/tasks/workers.h"
#ifndef __EMSCRIPTEN__
#include "engine/platform/shared_libraries.h"
#endif

namespace tavrik {
namespace {

#ifndef __EMSCRIPTEN__
/// How long the keyring may take, its unlock prompt included.
constexpr unsigned KeyringPatienceSeconds = 20;

const SecretSchema tokenSchema{
    .name = "tavrik.Tokens", .flags = SECRET_SCHEMA_NONE, .attributes = {{"store", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

/// The keyring library's functions that the shelf calls. The program does not link it: it and what it needs in turn
/// (the desktop's message bus, its object system and its ciphers) are ten libraries that every start would load and
/// bind, while only the user's own app calls them.
struct KeyringLibrary {
    decltype(&::secret_password_lookup_sync) lookup = nullptr;
    decltype(&::secret_password_store_sync) store = nullptr;
    decltype(&::secret_password_free) free = nullptr;
    decltype(&::g_cancellable_new) newCancellable = nullptr;
    decltype(&::g_cancellable_cancel) cancel = nullptr;
    decltype(&::g_object_ref) ref = nullptr;
    decltype(&::g_object_unref) unref = nullptr;
};

/// Loaded at the first call from any thread; nothing where the machine lacks it, which leaves the tokens in the file.
const KeyringLibrary* Keyring() {
    return LoadedOnceOrNone<KeyringLibrary>([] {
        SharedLibraries open("keyring", "this machine has no keyring");
        void* const secret = open.Open("libsecret-1.so.0");
        KeyringLibrary functions;
        open.Find(secret, "secret_password_lookup_sync", functions.lookup);
        open.Find(secret, "secret_password_store_sync", functions.store);
        open.Find(secret, "secret_password_free", functions.free);
        open.Find(secret, "g_cancellable_new", functions.newCancellable);
        open.Find(secret, "g_cancellable_cancel", functions.cancel);
        open.Find(secret, "g_object_ref", functions.ref);
        open.Find(secret, "g_object_unref", functions.unref);
        open.Keep();
        return functions;
    });
}

/// Cancels a call to the keyring that takes too long.
class KeyringDeadline {
public:
    explicit KeyringDeadline(const KeyringLibrary& keyring) : keyring(keyring), cancellable(keyring.newCancellable()) {
        std::thread([&keyring, cancellable = static_cast<GCancellable*>(keyring.ref(cancellable))] {
            sleep(KeyringPatienceSeconds);
            keyring.cancel(cancellable);
            keyring.unref(cancellable);
        }).detach();
    }
    KeyringDeadline(const KeyringDeadline&) = delete;
    ~KeyringDeadline() { keyring.unref(cancellable); }

    const KeyringLibrary& keyring;
    GCancellable* const cancellable;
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
        const KeyringLibrary* keyring = Keyring();
        if (!keyring) {
            return {};
        }
        char* secret = keyring->lookup(&tokenSchema, KeyringDeadline(*keyring).cancellable, nullptr, "store",
                                       file.c_str(), nullptr);
        const std::string text = secret ? secret : "";
        keyring->free(secret);
        return text;
#endif
    }

    void Save(const std::string& text) const {
#ifndef __EMSCRIPTEN__
        const KeyringLibrary* keyring = usesKeyring ? Keyring() : nullptr;
        if (keyring && keyring->store(&tokenSchema, SECRET_COLLECTION_DEFAULT, "Tavrik sign-in", text.c_str(),
                                      KeyringDeadline(*keyring).cancellable, nullptr, "store", file.c_str(), nullptr)) {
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
