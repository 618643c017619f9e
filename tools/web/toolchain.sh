# The WebAssembly compiler's settings that the page's libraries and the app share; sourced, not run.
# The compiler is the project's own (19), driven by the distribution's WebAssembly tool set and its ready-built
# system libraries; the C++ standard library is built anew (tools/web/libraries.sh), since the tool set's own is
# older than the language the app is written in.
export TAVRIK_WEB_CACHE=${TAVRIK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tavrik-web}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EM_LLVM_ADD_VERSION=19 EM_CLANG_ADD_VERSION=19
