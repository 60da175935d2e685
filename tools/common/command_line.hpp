// The tools' command lines: words read in turn, "--name value" options
// among them, numbers in any base strtoull reads (0x... for bit patterns).
// Anything malformed calls the tool's usage, which exits.
#ifndef VEXAL_TOOLS_COMMON_COMMAND_LINE_HPP
#define VEXAL_TOOLS_COMMON_COMMAND_LINE_HPP

#include <cstdint>
#include <cstdlib>
#include <string>

namespace vexal_tools {

class command_line
{
public:
    command_line(int argc, char** argv, void (*usage)()) : argc_(argc), argv_(argv), usage_(usage)
    {}

    // Moves to the next word; false past the last.
    bool next()
    {
        if (++i_ >= argc_) return false;
        word_ = argv_[i_];
        return true;
    }
    const std::string& word() const { return word_; }

    // True when the word is the option name and a value follows; the value
    // is then read.
    bool takes(const char* name)
    {
        if (word_ != name || i_ + 1 >= argc_) return false;
        value_ = argv_[++i_];
        return true;
    }
    const char* text() const { return value_; }
    std::uint64_t number() const
    {
        char* end = nullptr;
        const unsigned long long v = std::strtoull(value_, &end, 0);
        if (end == value_ || *end != '\0') fail();
        return v;
    }

    // A word that is not an option.
    bool plain() const { return !word_.empty() && word_[0] != '-'; }

    [[noreturn]] void fail() const
    {
        usage_();
        std::exit(2);
    }

private:
    int argc_;
    char** argv_;
    void (*usage_)();
    int i_ = 0;
    std::string word_;
    const char* value_ = nullptr;
};

} // namespace vexal_tools

#endif
