/*
 * Gives handlers their view of a request and builds the answers to it. A lookup of something
 * absent yields an empty text, while input that cannot be used throws Refusal. RefusalResponse
 * turns that into a JSON message, and WithRefusal puts the same status and wait on an answer of
 * another kind.
 */
#include "server/http/message.h"

#include "engine/io/json.h"

namespace tavrik::server {
namespace {

constexpr size_t MaxJsonBodyBytes = 1 << 20;

const std::string& TextOrEmpty(const TextMap& map, std::string_view name) {
    // Static, since callers receive a reference that has to outlive this call.
    static const std::string empty;
    const auto found = map.find(name);
    return found == map.end() ? empty : found->second;
}

}  // namespace

const std::string& Request::Header(std::string_view name) const {
    return TextOrEmpty(headers, name);
}

const std::string& Request::Field(std::string_view name) const {
    // A part that went to a temporary file is refused here, so that it is not mistaken for a
    // missing field. Handlers that accept large parts read `files` instead.
    if (files.contains(name)) {
        throw Refusal(Status::TooLarge, "\"" + std::string(name) + "\" is too large.");
    }
    return TextOrEmpty(fields, name);
}

std::string Request::BearerToken() const {
    constexpr std::string_view Scheme = "Bearer ";
    const std::string& value = Header("authorization");
    return value.starts_with(Scheme) ? value.substr(Scheme.size()) : "";
}

Json Request::JsonBody() const {
    // Checked before parsing, so an oversized body costs no parse. Exactly 1,048,576 bytes still
    // pass.
    if (body.size() > MaxJsonBodyBytes) {
        throw Refusal(Status::TooLarge, "The body is larger than 1 MB.");
    }
    std::optional<Json> parsed = TryParseJson(body);
    if (!parsed || !parsed->is_object()) {
        throw Refusal(Status::BadRequest, "The body must be a JSON object.");
    }
    return std::move(*parsed);
}

Response JsonResponse(const Json& body, Status status) {
    return {status, "application/json", JsonText(body)};
}

Response MessageResponse(Status status, const std::string& message) {
    return JsonResponse({{"message", message}}, status);
}

Response RefusalResponse(const Refusal& refusal) {
    return WithRefusal(MessageResponse(refusal.status, refusal.what()), refusal);
}

Response WithRefusal(Response response, const Refusal& refusal) {
    response.status = refusal.status;
    // `emplace` keeps a Retry-After that the response already has.
    if (refusal.retryAfterSeconds > 0) {
        response.headers.emplace("Retry-After", std::to_string(refusal.retryAfterSeconds));
    }
    return response;
}

}  // namespace tavrik::server
