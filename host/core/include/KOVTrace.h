// A named trace channel. It is off until the host switches its name on.
#pragma once

#include <string>
#include <string_view>

class KOVTrace {
public:
    // The module and output are those of the platform's declaration; lines are only composed here, so
    // neither is kept.
    KOVTrace(std::string name, std::string_view module, int mode, std::string_view output, int bufferSize);

    static void Activate(std::string_view name, bool on);

    bool IsActive() const { return _active; }

    const std::string& GetName() const { return _name; }
    int GetMode() const { return _mode; }

    // The channel's buffer holds the line composed last, cut to the buffer's size.
    void Compose(std::string_view line) { _line = line.substr(0, _bufferSize); }
    const std::string& GetComposedLine() const { return _line; }

private:
    std::string _name;
    int _mode;
    std::size_t _bufferSize;
    const bool& _active;
    std::string _line;
};
