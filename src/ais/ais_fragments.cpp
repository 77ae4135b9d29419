/*
 * Turns received sentence lines into fragments and joins the fragments of a message into one
 * payload. parseAisSentence checks a line's framing and fills an AisFragment;
 * AisFragmentAssembler::add takes a fragment with its receive time, hands a single-part message
 * straight back and holds the parts of longer ones in m_pending until the last arrives. Parts of a
 * set must reach add in order, the first one first.
 */
#include "ais/ais_fragments.h"

#include "foundation/nmea_checksum.h"

#include <algorithm>

namespace corvane::ais {

namespace {

// A field of one decimal digit; -1 otherwise.
int digit(std::string_view s) { return s.size() == 1 && s[0] >= '0' && s[0] <= '9' ? s[0] - '0' : -1; }

} // namespace

bool parseAisSentence(std::string_view line, AisFragment& out)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    const size_t star = line.find('*');
    if (line.size() < 7 || line[0] != '!' || star == std::string_view::npos || star + 3 != line.size())
        return false;
    const std::string_view body = line.substr(1, star - 1);
    if (body.size() < 5 || (body.substr(2, 3) != "VDM" && body.substr(2, 3) != "VDO"))
        return false;
    for (char c : body)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
            return false;
    if (!nmeaChecksumMatches(line))
        return false;

    std::string_view fields[8];
    int n = 0;
    size_t start = 0;
    // The loop runs one step past the last character so that a final field with no comma after it
    // is closed too. It stops at eight fields; anything further is ignored.
    for (size_t i = 0; i <= body.size() && n < 8; ++i) {
        if (i == body.size() || body[i] == ',') {
            fields[n++] = body.substr(start, i - start);
            start = i + 1;
        }
    }
    // The payload is what a sentence carries; the fill bits after it, when a sender leaves them
    // out (or sends the field empty), are none: the payload's characters are all its bits.
    if (n < 6)
        return false;
    // A field that isn't one digit becomes -1 here and is refused by the return below, so out
    // holds usable values only when the result is true.
    out.count = digit(fields[1]);
    out.number = digit(fields[2]);
    out.sequenceId.assign(fields[3]);
    out.channel.assign(fields[4]);
    out.payload.assign(fields[5]);
    out.fillBits = n < 7 || fields[6].empty() ? 0 : digit(fields[6]);
    return out.count >= 1 && out.number >= 1 && out.number <= out.count && out.fillBits >= 0 && out.fillBits <= 5 &&
           !out.payload.empty();
}

bool AisFragmentAssembler::add(const AisFragment& f, int64_t nowMs, std::string& payload, int& fillBits)
{
    if (f.count < 1 || f.count > 9 || f.number < 1 || f.number > f.count || f.fillBits < 0 || f.fillBits > 5 ||
        f.payload.empty() || f.payload.size() > kMaxPayloadChars)
        return false;
    // Sets past their time go first, whatever this fragment is.
    const size_t before = m_pending.size();
    // A set aged exactly kExpiryMs stays. A start time later than nowMs means the clock went back
    // and the age can't be judged, so that set goes too.
    std::erase_if(m_pending, [nowMs](const Pending& p) { return nowMs - p.startedMs > kExpiryMs || nowMs < p.startedMs; });
    m_dropped += before - m_pending.size();

    if (f.count == 1) {
        payload = f.payload;
        fillBits = f.fillBits;
        return true;
    }
    auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const Pending& p) {
        return p.sequenceId == f.sequenceId && p.channel == f.channel;
    });
    if (f.number == 1) {
        if (it != m_pending.end()) {
            m_pending.erase(it);
            ++m_dropped;
        }
        // Sets are appended as they start and erase keeps their order, so the front one is the
        // oldest.
        if (m_pending.size() >= kMaxPending) {
            m_pending.erase(m_pending.begin());
            ++m_dropped;
        }
        m_pending.push_back({f.sequenceId, f.channel, f.payload, f.count, 2, nowMs});
        return false;
    }
    if (it == m_pending.end())
        return false; // an orphan: its first part never came (or was dropped)
    if (it->count != f.count || it->next != f.number || it->payload.size() + f.payload.size() > kMaxPayloadChars) {
        m_pending.erase(it);
        ++m_dropped;
        return false;
    }
    it->payload += f.payload;
    if (f.number < f.count) {
        ++it->next;
        return false;
    }
    // The text is moved out before erase destroys the set that owns it.
    payload = std::move(it->payload);
    fillBits = f.fillBits;
    m_pending.erase(it);
    return true;
}

} // namespace corvane::ais
