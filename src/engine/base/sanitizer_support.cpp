#ifdef VELORIN_SANITIZED

// Unloading Mesa leaks a few kilobytes that no suppression can match. Keeping libraries loaded leaves real leaks
// visible.
extern "C" int dlclose(void*) { return 0; }

#endif
