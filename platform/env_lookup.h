// Reading the environment through a lookup that tests can give, so they need
// not touch the process environment.
#pragma once

#include <cstdlib>
#include <functional>

namespace platform {

// Reads an environment variable; nullptr when unset.
using EnvLookup = std::function<const char*(const char*)>;

// Through `env`, or the process environment when it is empty.
inline const char* readEnv(const EnvLookup& env, const char* name) { return env ? env(name) : std::getenv(name); }

}  // namespace platform
