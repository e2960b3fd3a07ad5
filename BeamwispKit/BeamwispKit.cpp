// The shared core's library needs at least one source of its own until its first model area lands.
