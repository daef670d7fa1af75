// Keeps a library that its topics fill in valid while it has no sources of its own.
