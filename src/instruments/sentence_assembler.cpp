/*
 * Works one character at a time, with the partial sentence and the open flag held in members, so a
 * sentence may span several feed calls.
 */
#include "instruments/sentence_assembler.h"

namespace corvane::instruments {

void SentenceAssembler::feed(const QString& text, const std::function<void(const QString&)>& sentence)
{
    for (QChar c : text) {
        if (m_starts.contains(c)) {
            m_text.clear();
            m_open = true;
        }
        if (!m_open)
            continue;
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            m_open = false;
            m_text += QLatin1Char('\r');
            // Copied and cleared before the callback, so pending() is already empty when the
            // callback runs.
            const QString done = m_text;
            m_text.clear();
            sentence(done);
            continue;
        }
        m_text += c;
        if (m_text.size() > kMaxSentence) {
            m_text.clear();
            m_open = false;
        }
    }
}

} // namespace corvane::instruments
