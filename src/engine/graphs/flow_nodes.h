#pragma once

#include <string_view>

// The nodes that every graph is made of, whatever its owner: they only start, order and repeat other nodes, and read
// and write variables. Their type ids never change.
namespace tavrik::FlowNodes {

inline constexpr std::string_view Start = "8bbf43fadea291c52de95166f4f57c0a";
inline constexpr std::string_view Sequence = "de4779d4143f9b50db670b4956b8b04b";
inline constexpr std::string_view Selector = "1373086280b06a41e5e70db736cf0819";
inline constexpr std::string_view Parallel = "6ce815b091ccf26b5f6fc5b78baee4d8";
inline constexpr std::string_view Repeat = "7388dff6d301b3bacff06debd3b88f18";
inline constexpr std::string_view Join = "f3dfe7d2b4720259945e9c453912182d";
inline constexpr std::string_view CompareVariable = "bebccef806f404d890b2f89f9b033c6c";
inline constexpr std::string_view SetVariable = "38bf34253e57bde0809dc378be5f87e7";

/// Once, before any graph is read; later calls do nothing.
void Register();

}  // namespace tavrik::FlowNodes
