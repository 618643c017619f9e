// What the C++ runtime calls to have a thread-local object destroyed when its thread ends, which the page's C library
// leaves out, as the page runs on one thread. That thread ends only with the program, so such an object is destroyed
// where a static one is, at the program's exit.
extern "C" {

int __cxa_atexit(void (*destroy)(void*), void* object, void* library);

int __cxa_thread_atexit_impl(void (*destroy)(void*), void* object, void* library) {
    return __cxa_atexit(destroy, object, library);
}
}
