/*
 * Set saves a variable's value, or nullopt when it was unset, only on its first change, so
 * repeated Set calls still restore the value from before the test; tzset runs after each change
 * and in the destructor so time functions see any new TZ.
 */
#pragma once

#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    void Set(const char* name, const char* value) {
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name);
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
        tzset();
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        tzset();
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};
