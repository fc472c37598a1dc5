#pragma once

#include "settings/SettingText.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

// The texts a sweep page's boxes give the tool's options, as its command line would: the
// tool's readers (settings/PhysicalSettings) then read the settings from them, so that a
// box's number is checked by the rule the tool's option is. An option not given keeps
// the text the page gives it (the box's number, or the default's word).
class BoxOptionTexts : public sweep::OptionTexts {
public:
    // Gives `option` this text, or (a second box of the same option) adds it after a comma.
    void Give(const std::string& option, const std::string& text, bool given)
    {
        Entry& entry = m_texts[option];
        entry.text = entry.text.empty() ? text : entry.text + ',' + text;
        entry.given = given;
    }
    const std::string& Text(std::string_view option) const override
    {
        static const std::string kNone;
        const auto found = m_texts.find(option);
        return found == m_texts.end() ? kNone : found->second.text;
    }
    bool Given(std::string_view option) const override
    {
        const auto found = m_texts.find(option);
        return found != m_texts.end() && found->second.given;
    }

private:
    struct Entry {
        std::string text;
        bool given = false;
    };
    std::map<std::string, Entry, std::less<>> m_texts;
};
