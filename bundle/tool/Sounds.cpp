#include "Sounds.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace bundle {

Bytes encodeWav(const std::vector<int16_t>& samples)
{
    auto le32 = [](Bytes& b, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    };
    // Pushed byte by byte: GCC 12 misreads an initializer-list insert into a small vector as an overflow.
    auto tag = [](Bytes& b, const char* text) {
        for (size_t i = 0; text[i]; ++i)
            b.push_back(uint8_t(text[i]));
    };
    auto le16 = [](Bytes& b, int v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    Bytes b;
    tag(b, "RIFF");
    le32(b, 36 + dataBytes);
    tag(b, "WAVEfmt ");
    le32(b, 16);
    le16(b, 1); // PCM
    le16(b, 1); // mono
    le32(b, kSoundRate);
    le32(b, kSoundRate * 2);
    le16(b, 2);
    le16(b, 16);
    tag(b, "data");
    le32(b, dataBytes);
    for (int16_t s : samples)
        le16(b, s);
    return b;
}

namespace {

    constexpr double kPi = 3.14159265358979323846;

    double note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

    class Track {
    public:
        explicit Track(double seconds)
            : m_buf(size_t(seconds * kSoundRate), 0.0)
        {
        }

        // A soft bell: a sine with quieter second and third partials, quick attack, exponential decay.
        void bell(double start, double freq, double length, double amp, double decay = 6.0, double bright = 0.35)
        {
            forSpan(start, length, [&](double t, double) {
                double env = attack(t, 0.004) * std::exp(-decay * t);
                double s = std::sin(2 * kPi * freq * t) + bright * std::sin(2 * kPi * 2 * freq * t) * std::exp(-3 * t)
                    + 0.12 * bright * std::sin(2 * kPi * 3 * freq * t) * std::exp(-8 * t);
                return amp * env * s;
            });
        }

        // A mellow held tone with a smooth rise and fall, optionally gliding in pitch.
        void pad(double start, double f0, double f1, double length, double amp, double edge = 0.02)
        {
            double phase = 0;
            forSpan(start, length, [&](double t, double u) {
                double f = f0 + (f1 - f0) * u;
                phase += 2 * kPi * f / kSoundRate;
                double env = attack(t, edge) * attack(length - t, edge * 2);
                return amp * env * (std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase));
            });
        }

        // A buzzy tone: a band-limited square (odd partials), for the wrong-answer sound.
        void buzz(double start, double freq, double length, double amp)
        {
            forSpan(start, length, [&](double t, double) {
                double env = attack(t, 0.006) * attack(length - t, 0.03);
                double s = 0;
                for (int k = 1; k <= 9; k += 2)
                    s += std::sin(2 * kPi * k * freq * t) / k;
                return amp * env * s;
            });
        }

        // Filtered noise whose band slides from f0 to f1: whooshes, swishes and ticks.
        void sweep(double start, double f0, double f1, double length, double amp, double rise = 0.3)
        {
            double low = 0, band = 0;
            forSpan(start, length, [&](double t, double u) {
                double f = f0 * std::pow(f1 / f0, u);
                double g = 2 * std::sin(kPi * f / kSoundRate);
                double in = noise();
                // State-variable filter: a resonant band-pass that follows the sweep.
                low += g * band;
                double high = in - low - 0.6 * band;
                band += g * high;
                double env = std::sin(kPi * std::pow(u, rise > 0 ? rise / 0.5 : 1.0));
                (void)t;
                return amp * env * band;
            });
        }

        std::vector<int16_t> finish(double peak) const
        {
            double max = 0;
            for (double v : m_buf)
                max = std::max(max, std::fabs(v));
            if (max <= 0)
                throw std::runtime_error("a silent sound");
            std::vector<int16_t> out(m_buf.size());
            for (size_t i = 0; i < m_buf.size(); ++i) {
                // Short fades at both ends so no sound starts or stops with a click.
                double edge = std::min(1.0, std::min(double(i), double(m_buf.size() - 1 - i)) / 32.0);
                out[i] = int16_t(std::lround(m_buf[i] / max * peak * 32767.0 * edge));
            }
            return out;
        }

    private:
        static double attack(double t, double time) { return t <= 0 ? 0 : t >= time ? 1 : t / time; }

        double noise()
        {
            m_seed = m_seed * 1103515245u + 12345u;
            return double((m_seed >> 8) & 0xFFFF) / 32768.0 - 1.0;
        }

        template <class F> void forSpan(double start, double length, F f)
        {
            size_t first = size_t(start * kSoundRate);
            size_t count = size_t(length * kSoundRate);
            for (size_t i = 0; i < count && first + i < m_buf.size(); ++i) {
                double t = double(i) / kSoundRate;
                m_buf[first + i] += f(t, double(i) / double(count));
            }
        }

        std::vector<double> m_buf;
        uint32_t m_seed = 0x2545F491u;
    };

    SoundResource make(int id, const char* name, const Track& track, double peak)
    {
        return { id, name, encodeWav(track.finish(peak)) };
    }

} // namespace

std::vector<SoundResource> synthesiseSounds()
{
    std::vector<SoundResource> s;
    {
        Track t(0.36); // almost out of time: two urgent beeps
        t.pad(0.0, 1046.5, 1046.5, 0.11, 1.0, 0.004);
        t.pad(0.17, 1046.5, 1046.5, 0.11, 1.0, 0.004);
        s.push_back(make(292, "almost-out-of-time", t, 0.55));
    }
    {
        Track t(0.05); // touch on the background: a soft tick
        t.sweep(0.0, 3000, 1800, 0.04, 1.0, 0.1);
        s.push_back(make(311, "click-background", t, 0.25));
    }
    {
        Track t(0.08); // touch on a button: a crisp click
        t.bell(0.0, 1568, 0.07, 1.0, 60.0, 0.2);
        t.sweep(0.0, 4000, 2500, 0.02, 0.4, 0.1);
        s.push_back(make(312, "click-button", t, 0.45));
    }
    {
        Track t(0.75); // confirmation: a two-note alert chime
        t.bell(0.0, note(76), 0.7, 1.0, 5.0);
        t.bell(0.14, note(71), 0.6, 0.9, 5.0);
        s.push_back(make(293, "confirm", t, 0.6));
    }
    {
        Track t(0.55); // right answer: rising two notes
        t.bell(0.0, note(72), 0.5, 0.9, 7.0);
        t.bell(0.1, note(79), 0.45, 1.0, 6.0);
        s.push_back(make(294, "correct", t, 0.65));
    }
    {
        Track t(0.8); // right answer that earned a hint or skip: an arpeggio
        int notes[] = { 72, 76, 79, 84 };
        for (int i = 0; i < 4; ++i)
            t.bell(0.08 * i, note(notes[i]), 0.8 - 0.08 * i, 0.8 + 0.05 * i, 5.5);
        s.push_back(make(295, "correct-bonus", t, 0.65));
    }
    {
        Track t(0.9); // demotion: three falling tones
        int notes[] = { 67, 64, 60 };
        for (int i = 0; i < 3; ++i)
            t.pad(0.22 * i, note(notes[i]), note(notes[i]) * (i == 2 ? 0.97 : 1.0), 0.3 + 0.12 * i, 1.0, 0.02);
        s.push_back(make(296, "demoted", t, 0.55));
    }
    {
        Track t(1.45); // Test or subsection finished: fanfare
        int run[] = { 60, 64, 67 };
        for (int i = 0; i < 3; ++i)
            t.bell(0.12 * i, note(run[i]), 0.35, 0.8, 6.0);
        int chord[] = { 60, 64, 67, 72 };
        for (int n : chord)
            t.bell(0.4, note(n), 1.0, 0.7, 2.6, 0.3);
        t.pad(0.4, note(48), note(48), 0.95, 0.35, 0.02);
        s.push_back(make(297, "game-over-win", t, 0.7));
    }
    {
        Track t(0.45); // loaded, never played: a short low tone
        t.pad(0.0, note(43), note(43) * 0.98, 0.42, 1.0, 0.03);
        s.push_back(make(298, "game-over-lose", t, 0.5));
    }
    {
        Track t(0.42); // wrong answer or time-out: a low buzz
        t.buzz(0.0, 155.6, 0.16, 1.0);
        t.buzz(0.2, 130.8, 0.2, 1.0);
        s.push_back(make(299, "incorrect", t, 0.5));
    }
    {
        Track t(0.38); // hint used: whoosh down
        t.sweep(0.0, 5000, 500, 0.36, 1.0, 0.35);
        t.bell(0.02, note(84), 0.3, 0.12, 9.0);
        s.push_back(make(300, "hint", t, 0.5));
    }
    {
        Track t(0.38); // skip used: whoosh up
        t.sweep(0.0, 500, 5000, 0.36, 1.0, 0.65);
        t.bell(0.2, note(88), 0.18, 0.12, 9.0);
        s.push_back(make(301, "skip", t, 0.5));
    }
    {
        Track t(1.0); // promotion: short fanfare
        int run[] = { 67, 72, 76 };
        for (int i = 0; i < 3; ++i)
            t.bell(0.09 * i, note(run[i]), 0.3, 0.8, 6.5);
        int chord[] = { 67, 72, 76, 79 };
        for (int n : chord)
            t.bell(0.3, note(n), 0.7, 0.7, 3.2, 0.3);
        s.push_back(make(302, "promoted", t, 0.7));
    }
    {
        int notes[] = { 72, 74, 76, 79 }; // a new question: four short notes, one per turn
        const char* names[] = { "question-1", "question-2", "question-3", "question-4" };
        for (int i = 0; i < 4; ++i) {
            Track t(0.22);
            t.bell(0.0, note(notes[i]), 0.22, 1.0, 16.0, 0.5);
            s.push_back(make(303 + i, names[i], t, 0.45));
        }
    }
    {
        Track t(0.24); // a question slides in: a light swish
        t.sweep(0.0, 900, 3500, 0.22, 1.0, 0.5);
        s.push_back(make(307, "question-slide", t, 0.35));
    }
    {
        Track t(0.45); // a screen fade starts: a soft shoosh
        t.sweep(0.0, 1800, 700, 0.43, 1.0, 0.4);
        s.push_back(make(308, "transition", t, 0.4));
    }
    {
        Track t(0.5); // held finger: sparkles
        double at[] = { 0.0, 0.07, 0.15, 0.26 };
        int notes[] = { 96, 100, 103, 98 };
        for (int i = 0; i < 4; ++i)
            t.bell(at[i], note(notes[i]), 0.22, 1.0 - 0.15 * i, 14.0, 0.15);
        s.push_back(make(309, "stars-1", t, 0.35));
    }
    {
        Track t(0.5);
        double at[] = { 0.0, 0.09, 0.16, 0.3 };
        int notes[] = { 101, 98, 105, 100 };
        for (int i = 0; i < 4; ++i)
            t.bell(at[i], note(notes[i]), 0.2, 1.0 - 0.15 * i, 14.0, 0.15);
        s.push_back(make(310, "stars-2", t, 0.35));
    }
    // Load order of the quiz: 292, 311, 312, 293, then 294..310.
    return s;
}

} // namespace bundle
