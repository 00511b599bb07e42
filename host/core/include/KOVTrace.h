// A named trace channel. It is off until the host switches its name on.
#pragma once

#include <string>
#include <string_view>

class KOVTrace {
public:
    KOVTrace(std::string name, std::string module, int mode, std::string output, int bufferSize);

    static void Activate(std::string_view name, bool on);

    bool IsActive() const { return _active; }

    const std::string& GetName() const { return _name; }
    const std::string& GetModule() const { return _module; }
    int GetMode() const { return _mode; }
    const std::string& GetOutput() const { return _output; }

    // The channel's buffer holds the line composed last, cut to the buffer's size.
    void Compose(std::string_view line) { _line = line.substr(0, _bufferSize); }
    const std::string& GetComposedLine() const { return _line; }

private:
    std::string _name;
    std::string _module;
    int _mode;
    std::string _output;
    std::size_t _bufferSize;
    const bool& _active;
    std::string _line;
};
