// Sets an environment variable for the length of a scope.
#pragma once

#include <cstdlib>

class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) { setenv(name, value, 1); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() { unsetenv(_name); }

private:
    const char* _name;
};
