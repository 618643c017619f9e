#include <cstdint>

// What the compiler calls around setjmp and longjmp in the C libraries that use them (the picture readers' error
// exits), which the tool set's own runtime names otherwise. A longjmp throws, with the buffer's address, to the
// frames that the compiler set up; each such call asks whether this buffer was set by the function invocation that
// caught it, and at which of its setjmp calls.
namespace {

struct JumpPlace {
    void* invocation;
    std::uint32_t label;
};

}  // namespace

extern "C" {

void __wasm_setjmp(void* buffer, std::uint32_t label, void* invocation) {
    *static_cast<JumpPlace*>(buffer) = {invocation, label};
}

std::uint32_t __wasm_setjmp_test(void* buffer, void* invocation) {
    const JumpPlace& place = *static_cast<const JumpPlace*>(buffer);
    return place.invocation == invocation ? place.label : 0;
}
}
