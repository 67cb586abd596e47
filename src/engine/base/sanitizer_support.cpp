#ifdef VELORIN_SANITIZED

// Unloading Mesa leaks a few kilobytes that no suppression can match. Keeping libraries loaded leaves real leaks
// visible.
extern "C" int dlclose(void*) { return 0; }

// The desktop's message bus, which a real window joins, keeps a buffer of its own until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

#endif
