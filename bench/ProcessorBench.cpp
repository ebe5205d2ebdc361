// processBlock, host automation and processor life-cycle costs, each beside a
// baseline: an empty juce::AudioProcessor, automation with an editor taking
// the events, and merely reading the data files.
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include "files/DataFolder.h"
#include "plugin/ZentorAudioProcessor.h"

namespace
{
    class EmptyProcessor : public juce::AudioProcessor
    {
    public:
        const juce::String getName() const override                     { return "Empty"; }
        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        using juce::AudioProcessor::processBlock;
        double getTailLengthSeconds() const override                    { return 0.0; }
        bool acceptsMidi() const override                               { return true; }
        bool producesMidi() const override                              { return true; }
        juce::AudioProcessorEditor* createEditor() override             { return nullptr; }
        bool hasEditor() const override                                 { return false; }
        int getNumPrograms() override                                   { return 1; }
        int getCurrentProgram() override                                { return 0; }
        void setCurrentProgram (int) override {}
        const juce::String getProgramName (int) override                { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override {}
        void setStateInformation (const void*, int) override {}
    };

    template <typename Processor>
    void runBlock (benchmark::State& state, Processor& p, int queued)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.ensureSize (4096);
        p.prepareToPlay (44100.0, 512);

        for (auto _ : state)
        {
            state.PauseTiming();
            if constexpr (std::is_same_v<Processor, ZentorAudioProcessor>)
                for (int i = 0; i < queued; ++i)
                    p.getMidiState().queueHostController (1, 1, i);
            state.ResumeTiming();

            p.processBlock (buffer, midi);
            benchmark::DoNotOptimize (midi.getNumEvents());
        }
    }

    void BM_EmptyProcessorBlock (benchmark::State& state)
    {
        EmptyProcessor p;
        runBlock (state, p, 0);
    }

    void BM_ProcessBlock (benchmark::State& state)
    {
        ZentorAudioProcessor p;
        runBlock (state, p, (int) state.range (0));
    }

    juce::File dataFolder()
    {
        return DataFolder::get();
    }

    void BM_ProcessorLifeCycle (benchmark::State& state)
    {
        for (auto _ : state)
        {
            auto p = std::make_unique<ZentorAudioProcessor>();
            benchmark::DoNotOptimize (p.get());
        }
    }

    // Host automation of all 800 parameters, each value stored and posted.
    // Argument 0: no editor ever takes the events, so the full queue keeps
    // making room on the calling (audio) thread; otherwise an editor takes
    // them after every that many values: the baseline.
    void BM_HostAutomation (benchmark::State& state)
    {
        ZentorAudioProcessor p;
        auto& link = p.getMidiState();
        link.mode = comboMode;
        const int takeEvery = (int) state.range (0);
        int i = 0;

        for (auto _ : state)
        {
            p.setParameter (i % 800, (float) ((i / 800) & 1));
            ++i;

            if (takeEvery > 0 && i % takeEvery == 0)
            {
                state.PauseTiming();
                benchmark::DoNotOptimize (link.takeEvents().size());
                state.ResumeTiming();
            }
        }

        state.counters["pending events"] = link.getNumPendingEvents();
    }

    void BM_ReadDataFilesOnly (benchmark::State& state)
    {
        for (auto _ : state)
        {
            juce::MemoryBlock bank, settings;
            dataFolder().getChildFile ("data.tt4").loadFileAsData (bank);
            dataFolder().getChildFile ("T4_plugsts.dat").loadFileAsData (settings);
            benchmark::DoNotOptimize (bank.getSize() + settings.getSize());
        }
    }
}

BENCHMARK (BM_EmptyProcessorBlock);
BENCHMARK (BM_ProcessBlock)->Arg (0)->Arg (64);
BENCHMARK (BM_ProcessorLifeCycle)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_HostAutomation)->Arg (0)->Arg (512);
BENCHMARK (BM_ReadDataFilesOnly)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    // A scratch data folder, so a benchmark run never touches the user's files.
    const juce::TemporaryFile scratch;
    scratch.getFile().createDirectory();
    DataFolder::setOverride (scratch.getFile());

    // Make sure the data files exist, as they do after the first run.
    { ZentorAudioProcessor warmUp; }

    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DataFolder::setOverride ({});
    scratch.getFile().deleteRecursively();
    return 0;
}
