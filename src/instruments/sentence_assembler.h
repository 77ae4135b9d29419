#pragma once
// Cuts the text read from a serial port into sentences. A start character ("$", and on the AIS
// port also "!") opens a sentence, a carriage return (or a bare line feed) ends it; a sentence cut
// at the end of one read is completed by the next. Text outside a sentence is dropped.
//
// The collected text is capped: a sentence that passes kMaxSentence characters without an end is
// thrown away and the assembler waits for the next start character. A start character inside an
// unfinished sentence starts a new sentence (the broken one could only fail its checksum).

#include <QString>
#include <functional>

namespace corvane::instruments {

class SentenceAssembler {
public:
    // Longer than any NMEA 0183 sentence (82 characters) with room for careless talkers.
    static constexpr qsizetype kMaxSentence = 256;

    // Whether a sentence read whole elsewhere (a log line, without or with its line end) is one
    // the assembler would have passed on: no longer than kMaxSentence before its line end.
    static bool withinLength(const QString& sentence)
    {
        qsizetype n = sentence.size();
        while (n > 0 && (sentence[n - 1] == QLatin1Char('\r') || sentence[n - 1] == QLatin1Char('\n')))
            --n;
        return n <= kMaxSentence;
    }

    explicit SentenceAssembler(QString startCharacters) : m_starts(std::move(startCharacters)) {}

    // Feeds one read; calls `sentence` for each complete sentence, from its start character up to
    // and including its carriage return.
    void feed(const QString& text, const std::function<void(const QString&)>& sentence);

    bool open() const { return m_open; }
    const QString& pending() const { return m_text; }
    void reset()
    {
        m_text.clear();
        m_open = false;
    }

private:
    QString m_starts;
    QString m_text;
    bool m_open = false;
};

} // namespace corvane::instruments
