#pragma once
// From "!AIVDM"/"!AIVDO" sentences to whole AIS payloads: framing (address, checksum, fields)
// and the joining of multi-sentence messages.
//
// Fragments join only when they carry the same sequence id and channel, arrive in order with the
// same fragment count, and the set is completed within kExpiryMs of its first fragment; anything
// else drops the set, so one ship's second part is never joined to another ship's first.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::ais {

struct AisFragment {
    int count = 0;     // fragments in the message, 1..9
    int number = 0;    // this fragment, 1..count
    std::string sequenceId;
    std::string channel;
    std::string payload;
    int fillBits = 0;  // meaningful on the last fragment
};

// Splits a sentence line (trailing CR/LF allowed) into a fragment: "!" + two-letter talker +
// "VDM" or "VDO", checksum present and right, at least six fields (up to the payload; fill bits
// not sent are 0), numeric counts. False otherwise.
bool parseAisSentence(std::string_view line, AisFragment& out);

class AisFragmentAssembler {
public:
    static constexpr int64_t kExpiryMs = 10000;   // a set not complete by then is dropped
    static constexpr size_t kMaxPending = 32;     // sets waiting at once (the oldest goes first)
    static constexpr size_t kMaxPayloadChars = 168; // 1008 bits, five slots

    // Adds one fragment received at `nowMs` (any monotonic clock). True when it completes a
    // message: its joined payload and the last fragment's fill bits are in `payload`/`fillBits`.
    bool add(const AisFragment& f, int64_t nowMs, std::string& payload, int& fillBits);
    void clear() { m_pending.clear(); }
    size_t pending() const { return m_pending.size(); }
    // Sets dropped so far (broken order, a count that changed, expiry, overflow).
    uint64_t dropped() const { return m_dropped; }

private:
    struct Pending {
        std::string sequenceId, channel, payload;
        int count = 0;
        int next = 0;
        int64_t startedMs = 0;
    };
    std::vector<Pending> m_pending;
    uint64_t m_dropped = 0;
};

} // namespace corvane::ais
