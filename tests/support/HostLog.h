#pragma once

#include "plugin/ZentorAudioProcessor.h"

#include <map>
#include <ostream>
#include <vector>

// The host's side of a processor: every gesture begin, value (as the raw
// value it stands for) and gesture end it is told of, as one list in the
// order it is told, so that a test sees a reordering as well as a loss.
class HostLog : public juce::AudioProcessorListener
{
public:
    struct Entry
    {
        char what;      // 'b' begin, 'v' value, 'e' end
        int index;
        int raw;        // values only

        bool operator== (const Entry& o) const    { return what == o.what && index == o.index && raw == o.raw; }
    };

    using Entries = std::vector<Entry>;

    static Entry begin (int index)              { return { 'b', index, 0 }; }
    static Entry value (int index, int raw)     { return { 'v', index, raw }; }
    static Entry end (int index)                { return { 'e', index, 0 }; }

    explicit HostLog (ZentorAudioProcessor& p) : processor (p)    { processor.addListener (this); }
    ~HostLog() override                                           { processor.removeListener (this); }

    // What the host heard since the last take.
    Entries take()
    {
        Entries taken;
        taken.swap (heard);
        return taken;
    }

    // The raw value of the last value the host heard for the index, taken
    // or not; -1 when it heard none.
    int lastValue (int index) const
    {
        const auto found = lastValues.find (index);
        return found != lastValues.end() ? found->second : -1;
    }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int i, float v) override
    {
        heard.push_back (value (i, processor.rawValueFor (i, v)));
        lastValues[i] = heard.back().raw;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override       {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int i) override  { heard.push_back (begin (i)); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int i) override    { heard.push_back (end (i)); }

private:
    ZentorAudioProcessor& processor;
    Entries heard;
    std::map<int, int> lastValues;

    JUCE_DECLARE_NON_COPYABLE (HostLog)
};

inline std::ostream& operator<< (std::ostream& os, const HostLog::Entry& e)
{
    os << e.what << e.index;
    return e.what == 'v' ? os << "=" << e.raw : os;
}

// Short forms of the entries, for the lists a test expects to hear.
inline HostLog::Entry heardBegin (int index)            { return HostLog::begin (index); }
inline HostLog::Entry heardValue (int index, int raw)   { return HostLog::value (index, raw); }
inline HostLog::Entry heardEnd (int index)              { return HostLog::end (index); }
