#include "thumbnails/JpegEighthDecoder.h"

#include "imaging/ImageLimits.h"
#include "imaging/JpegMetadata.h"
#include "imaging/PhotoOrientation.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kFastBits = 9;   // symbol lookup
constexpr int kSkipBits = 11;  // one AC symbol and its magnitude skipped
constexpr int kMultiBits = 13; // several AC codes, with their magnitudes, skipped at once
constexpr int kDcBits = 9;     // a DC code (its magnitude bits follow, in the window or past it)
constexpr int kLongestMagnitude = 10; // of an AC term in 8-bit photos
constexpr int kLargestSide = 65500; // libjpeg's largest picture side
constexpr int kLowAcTerms = 9;      // AC terms whose absence makes libjpeg smooth the DC terms

// Skip-table entries: bits consumed (code and magnitude), coefficients
// advanced, end of block.
constexpr uint16_t kSkipValid = 0x8000;
constexpr uint16_t kSkipEnd = 0x0400;

// Multi-symbol entries: bits consumed (0-5, so that a shift by the entry
// needs no mask), the symbols end with an end of block (6), coefficients
// advanced before it (9-15, read without a mask; kMultiNone, an advance no
// block can take, when no whole symbol fits). The bits consumed may go past
// the window by the last symbol's magnitude: only its code must be seen, as
// the magnitude bits are stepped over.
constexpr uint16_t kMultiEnd = 0x0040;
constexpr uint16_t kMultiNone = 127 << 9;

struct HuffTable {
    bool defined = false;
    int largestSymbol = 0;
    int32_t maxcode[18] = {};
    int32_t valoffset[18] = {};
    uint8_t values[256] = {};
    uint16_t fast[1 << kFastBits] = {};  // (length << 8) | symbol, 0 when longer
    uint16_t skip[1 << kSkipBits] = {};  // AC tables only
    uint16_t multi[1 << kMultiBits] = {}; // AC tables only
    // DC tables only: the bits the code and its magnitude use (0-5, as in the
    // multi-symbol entries), the magnitude's size (6-9), the code's length
    // (10-13); 0 when the code is longer than kDcBits.
    uint16_t dcEntry[1 << kDcBits] = {};

    bool build(const uint8_t counts[17], const uint8_t* symbols, int total, bool forDc)
    {
        std::memset(fast, 0, sizeof fast);
        std::memset(skip, 0, sizeof skip);
        std::memset(dcEntry, 0, sizeof dcEntry);
        std::memcpy(values, symbols, size_t(total));
        largestSymbol = total > 0 ? *std::max_element(symbols, symbols + total) : 0;
        int32_t code = 0;
        int k = 0;
        for (int length = 1; length <= 16; ++length) {
            valoffset[length] = k - code;
            for (int i = 0; i < counts[length]; ++i, ++k, ++code) {
                if (code >= (1 << length))
                    return false; // not a prefix code
                const uint8_t symbol = symbols[k];
                if (length <= kFastBits) {
                    const int shift = kFastBits - length;
                    for (int fill = 0; fill < (1 << shift); ++fill)
                        fast[(code << shift) | fill] = uint16_t((length << 8) | symbol);
                }
                if (forDc && symbol <= 11 && length <= kDcBits) {
                    // Every window starting with this code; its magnitude
                    // bits follow, within the window or past it.
                    const int shift = kDcBits - length;
                    for (int fill = 0; fill < (1 << shift); ++fill)
                        dcEntry[(code << shift) | fill] = uint16_t((length + symbol) | (symbol << 6) | (length << 10));
                }
                if (!forDc && length <= kSkipBits) {
                    const int run = symbol >> 4, magnitude = symbol & 15;
                    uint16_t entry = uint16_t(kSkipValid | (length + magnitude));
                    if (magnitude == 0 && run != 15)
                        entry |= kSkipEnd;
                    else
                        entry |= uint16_t((magnitude == 0 ? 16 : run + 1) << 5);
                    const int shift = kSkipBits - length;
                    for (int fill = 0; fill < (1 << shift); ++fill)
                        skip[(code << shift) | fill] = entry;
                }
            }
            // As libjpeg: no code may be all ones.
            if (counts[length] && code >= (1 << length))
                return false;
            maxcode[length] = counts[length] ? code - 1 : -1;
            code <<= 1;
        }
        maxcode[17] = INT32_MAX;
        if (!forDc)
            buildMulti();
        defined = true;
        return true;
    }

    // The symbol a code at the start of `left` bits stands for, when the code fits.
    bool lookAhead(uint32_t rest, int left, int& symbol, int& length) const
    {
        // Short codes through the symbol lookup (the bits padded with zeros).
        const uint32_t ahead = left >= kFastBits ? rest >> (left - kFastBits) : rest << (kFastBits - left);
        if (const uint16_t entry = fast[ahead]) {
            if ((entry >> 8) > left)
                return false;
            symbol = entry & 0xFF;
            length = entry >> 8;
            return true;
        }
        for (int l = kFastBits + 1; l <= left; ++l) {
            const int32_t code = int32_t(rest >> (left - l));
            if (code <= maxcode[l]) {
                symbol = values[(valoffset[l] + code) & 0xFF];
                length = l;
                return true;
            }
        }
        return false;
    }

    // For every kMultiBits-bit window: the whole AC symbols whose codes it
    // holds from its start, up to and including an end of block. The last
    // one's magnitude may run past the window, as its bits are only stepped
    // over.
    void buildMulti()
    {
        for (uint32_t window = 0; window < (1u << kMultiBits); ++window) {
            int position = 0, advance = 0;
            bool ended = false;
            while (!ended && position < kMultiBits) {
                const int left = kMultiBits - position;
                int symbol = -1, length = 0;
                if (!lookAhead(window & ((1u << left) - 1), left, symbol, length))
                    break;
                const int run = symbol >> 4, magnitude = symbol & 15;
                const bool endOfBlock = magnitude == 0 && run != 15;
                const int step = endOfBlock ? 0 : magnitude == 0 ? 16 : run + 1;
                // A block has 63 AC terms: symbols that go past them are left
                // to the one-symbol path.
                if (magnitude > kLongestMagnitude || advance + step > 63)
                    break;
                position += length + magnitude;
                ended = endOfBlock;
                advance += step;
            }
            multi[window] = position == 0 ? kMultiNone : uint16_t((advance << 9) | (ended ? kMultiEnd : 0) | position);
        }
    }
};

// The tables built last on this thread, by their code lengths and symbols:
// the photos of a folder mostly share theirs, and building the lookups again
// took a few percent of reading a photo.
class RecentTables {
public:
    bool build(HuffTable& table, const uint8_t counts[17], const uint8_t* symbols, int total, bool forDc)
    {
        for (const std::unique_ptr<Entry>& entry : m_entries)
            if (entry && entry->forDc == forDc && entry->total == total &&
                std::memcmp(entry->counts, counts, sizeof entry->counts) == 0 &&
                std::memcmp(entry->symbols, symbols, size_t(total)) == 0) {
                table = entry->table;
                return true;
            }
        if (!table.build(counts, symbols, total, forDc))
            return false;
        std::unique_ptr<Entry>& slot = m_entries[m_next];
        m_next = (m_next + 1) % m_entries.size();
        if (!slot)
            slot = std::make_unique<Entry>();
        slot->forDc = forDc;
        slot->total = total;
        std::memcpy(slot->counts, counts, sizeof slot->counts);
        std::memcpy(slot->symbols, symbols, size_t(total));
        slot->table = table;
        return true;
    }

private:
    struct Entry {
        bool forDc = false;
        int total = 0;
        uint8_t counts[17] = {};
        uint8_t symbols[256] = {};
        HuffTable table;
    };
    std::array<std::unique_ptr<Entry>, 4> m_entries;
    size_t m_next = 0;
};

struct Component {
    int id = 0;
    int h = 1, v = 1;
    int quantTable = 0;
    int quantiser = 0;                  // its table's DC term, taken at its first scan
    bool quantLatched = false;
    int ownWide = 0, ownHigh = 0;       // its blocks in a scan of its own
    int blocksWide = 0, blocksHigh = 0; // of its plane (whole MCUs)
    std::vector<int16_t> dc;            // the DC coefficient of every block, made at its first DC scan
    bool dcSeen = false;                // a scan has given its DC terms
    bool lowAcSeen = false;             // an AC scan has covered some of its first nine terms
    int predictor = 0;
};

// The signed value of `size` magnitude bits: a first bit of 0 makes it
// negative (size 0: value is 0 and stays 0).
int extend(int value, int size)
{
    return value < ((1 << size) >> 1) ? value - (1 << size) + 1 : value;
}

// Entropy-coded data with byte stuffing; stops at a marker and feeds zeros.
struct BitReader {
    const uint8_t* p;
    const uint8_t* end;
    uint64_t acc = 0;
    int bits = 0;
    bool atMarker = false;
    int fedZeroBits = 0; // zeros fed past a marker or the end of the data

    void fill()
    {
        while (bits <= 56) {
            if (!atMarker && end - p >= 8) {
                uint64_t word;
                std::memcpy(&word, p, 8);
                word = __builtin_bswap64(word);
                // Eight plain bytes (no 0xFF among them): take as many as fit.
                const uint64_t inverted = ~word;
                const bool hasFF = ((inverted - 0x0101010101010101ULL) & ~inverted & 0x8080808080808080ULL) != 0;
                if (!hasFF) {
                    // The bytes of the word past those taken stay in the
                    // buffer beyond its bits: they are the ones the next
                    // refill puts there again, so nothing is cleared.
                    const int take = (64 - bits) >> 3;
                    acc |= word >> bits;
                    p += take;
                    bits += 8 * take;
                    continue;
                }
            }
            uint64_t byte = 0;
            if (atMarker || p >= end) {
                fedZeroBits += 8;
            } else if (*p != 0xFF) {
                byte = *p++;
            } else if (p + 1 < end && p[1] == 0x00) {
                byte = 0xFF;
                p += 2;
            } else if (p + 1 < end && p[1] == 0xFF) {
                ++p; // fill byte before a marker
                continue;
            } else {
                atMarker = true;
                fedZeroBits += 8;
            }
            acc |= byte << (56 - bits);
            bits += 8;
        }
    }
    uint32_t peek(int n) const { return uint32_t(acc >> (64 - n)); }
    // Some of the zeros fed in place of data have been read: the data ended early.
    bool overrun() const { return fedZeroBits > bits; }
    void drop(int n)
    {
        acc <<= n;
        bits -= n;
    }
    int receiveExtend(int size)
    {
        if (size == 0)
            return 0;
        const int value = int(peek(size));
        drop(size);
        return extend(value, size);
    }
    // After an interval: the padding bits go and the restart marker must follow.
    bool restart(int expected)
    {
        acc = 0;
        bits = 0;
        fedZeroBits = 0;
        if (end - p < 2 || p[0] != 0xFF || p[1] != 0xD0 + expected)
            return false;
        p += 2;
        atMarker = false;
        return true;
    }
};

int decodeSymbol(BitReader& reader, const HuffTable& table)
{
    const uint16_t entry = table.fast[reader.peek(kFastBits)];
    if (entry) {
        reader.drop(entry >> 8);
        return entry & 0xFF;
    }
    for (int length = kFastBits + 1; length <= 16; ++length) {
        const int32_t code = int32_t(reader.peek(length));
        if (code <= table.maxcode[length]) {
            reader.drop(length);
            return table.values[(table.valoffset[length] + code) & 0xFF];
        }
    }
    return -1;
}

// A block's DC difference, added to the predictor. As in libjpeg, the sum
// wraps in sequential scans and is refused in progressive ones once it
// leaves the range of an int.
bool decodeDc(BitReader& reader, const HuffTable& dc, bool progressive, int& predictor)
{
    // Topped up at each block, so that the lookups within it seldom need to
    // ask (a branch that is hard to foresee); the paths below have the bits
    // they can use.
    if (reader.bits <= 56)
        reader.fill();
    int difference = 0;
    if (const int entry = dc.dcEntry[reader.peek(kDcBits)]) {
        const int category = (entry >> 6) & 15;
        // The magnitude bits after the code (none for category 0).
        const int value = int(((reader.acc << (entry >> 10)) >> 1) >> (63 - category));
        difference = extend(value, category);
        reader.drop(entry & 63);
    } else {
        const int category = decodeSymbol(reader, dc);
        if (category < 0 || category > 11)
            return false;
        difference = reader.receiveExtend(category);
    }
    const int64_t sum = int64_t(predictor) + difference;
    if (progressive && (sum > INT32_MAX || sum < INT32_MIN))
        return false;
    predictor = int32_t(uint32_t(sum));
    return true;
}

// A block's AC coefficients, read and dropped.
bool skipAc(BitReader& reader, const HuffTable& ac)
{
    for (int k = 1; k < 64;) {
        // Refilled only when the next lookup could run short: each one uses
        // at most the bits of its window and one magnitude, and the longer
        // paths below top up.
        if (reader.bits < kMultiBits + kLongestMagnitude)
            reader.fill();
        // Several symbols at once while they all stay inside this block.
        const uint16_t several = ac.multi[reader.peek(kMultiBits)];
        if (k + (several >> 9) < 64) {
            reader.drop(several & 63);
            if (several & kMultiEnd)
                break;
            k += several >> 9;
            continue;
        }
        if (reader.bits < 32)
            reader.fill();
        const uint16_t entry = ac.skip[reader.peek(kSkipBits)];
        if (entry & kSkipValid) {
            reader.drop(entry & 31);
            if (entry & kSkipEnd)
                break;
            k += (entry >> 5) & 31;
            continue;
        }
        const int symbol = decodeSymbol(reader, ac);
        if (symbol < 0)
            return false;
        const int run = symbol >> 4, magnitude = symbol & 15;
        reader.drop(magnitude);
        if (magnitude == 0) {
            if (run != 15)
                break;
            k += 16;
        } else {
            k += run + 1;
        }
    }
    return true;
}

// The position of the next marker from p on (entropy-coded data skipped).
const uint8_t* nextMarker(const uint8_t* p, const uint8_t* end)
{
    while (true) {
        p = static_cast<const uint8_t*>(std::memchr(p, 0xFF, size_t(end - p)));
        if (!p || end - p < 2)
            return end;
        const uint8_t next = p[1];
        if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
            p += 2;
        else if (next == 0xFF)
            ++p;
        else
            return p;
    }
}

uint16_t be16(const uint8_t* p)
{
    return uint16_t((p[0] << 8) | p[1]);
}

struct Frame {
    int width = 0, height = 0;
    bool progressive = false;
    std::vector<Component> components;
    int hMax = 1, vMax = 1;
    int mcusWide = 0, mcusHigh = 0;
    int restartInterval = 0;
    int quant[4] = {};     // the DC quantiser of each table
    bool quantDefined[4] = {};
    HuffTable dc[4], ac[4];
    bool sawJfif = false, sawAdobe = false;
    int adobeTransform = -1;
};

struct Scan {
    std::vector<int> components; // frame component indexes, in scan order
    int dcTable[4] = {}, acTable[4] = {};
    int ss = 0, se = 63, ah = 0, al = 0;
};

bool readFrame(const uint8_t* body, int bodyLength, bool progressive, Frame& frame)
{
    if (!frame.components.empty() || bodyLength < 6 || body[0] != 8)
        return false;
    frame.progressive = progressive;
    frame.height = be16(body + 1);
    frame.width = be16(body + 3);
    const int count = body[5];
    if (frame.width == 0 || frame.height == 0 || frame.width > kLargestSide || frame.height > kLargestSide ||
        (count != 1 && count != 3) || bodyLength != 6 + 3 * count) // libjpeg wants the exact length
        return false;
    for (int i = 0; i < count; ++i) {
        Component c;
        c.id = body[6 + 3 * i];
        c.h = body[7 + 3 * i] >> 4;
        c.v = body[7 + 3 * i] & 15;
        c.quantTable = body[8 + 3 * i];
        if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4 || c.quantTable > 3)
            return false;
        frame.hMax = std::max(frame.hMax, c.h);
        frame.vMax = std::max(frame.vMax, c.v);
        frame.components.push_back(c);
    }
    if (!FitsDecodeLimit((frame.width + 7) / 8, (frame.height + 7) / 8))
        return false;
    frame.mcusWide = (frame.width + 8 * frame.hMax - 1) / (8 * frame.hMax);
    frame.mcusHigh = (frame.height + 8 * frame.vMax - 1) / (8 * frame.vMax);
    for (Component& c : frame.components) {
        if (frame.hMax % c.h != 0 || frame.vMax % c.v != 0)
            return false;
        c.ownWide = ((frame.width * c.h + frame.hMax - 1) / frame.hMax + 7) / 8;
        c.ownHigh = ((frame.height * c.v + frame.vMax - 1) / frame.vMax + 7) / 8;
        c.blocksWide = frame.mcusWide * c.h;
        c.blocksHigh = frame.mcusHigh * c.v;
    }
    return true;
}

bool readScanHeader(const uint8_t* body, int bodyLength, Frame& frame, Scan& scan)
{
    if (frame.components.empty() || bodyLength < 1)
        return false;
    const int count = body[0];
    if (count < 1 || count > int(frame.components.size()) || bodyLength != 4 + 2 * count)
        return false;
    scan = Scan();
    for (int i = 0; i < count; ++i) {
        const int id = body[1 + 2 * i];
        // As libjpeg looks a component up: the first of that id whose place
        // in the frame is not before the place it takes in the scan (so a
        // scan listing its components out of the frame's order is refused).
        int found = -1;
        for (int at = i; at < int(frame.components.size()) && found < 0; ++at)
            if (frame.components[size_t(at)].id == id)
                found = at;
        // libjpeg also refuses a scan that names a component twice.
        if (found < 0 || std::find(scan.components.begin(), scan.components.end(), found) != scan.components.end())
            return false;
        scan.components.push_back(found);
        scan.dcTable[i] = body[2 + 2 * i] >> 4;
        scan.acTable[i] = body[2 + 2 * i] & 15;
        if (scan.dcTable[i] > 3 || scan.acTable[i] > 3)
            return false;
    }
    if (count > 1) { // libjpeg's limit on the blocks of one MCU
        int blocks = 0;
        for (int index : scan.components)
            blocks += frame.components[size_t(index)].h * frame.components[size_t(index)].v;
        if (blocks > 10)
            return false;
    }
    const uint8_t* spectral = body + 1 + 2 * count;
    scan.ss = spectral[0];
    scan.se = spectral[1];
    scan.ah = spectral[2] >> 4;
    scan.al = spectral[2] & 15;
    if (!frame.progressive)
        return scan.ss == 0 && scan.se == 63 && scan.ah == 0 && scan.al == 0;
    if (scan.al > 13 || (scan.ah != 0 && scan.al != scan.ah - 1))
        return false;
    if (scan.ss == 0)
        return scan.se == 0;
    return count == 1 && scan.se >= scan.ss && scan.se <= 63;
}

// Every component takes its quantiser at the start of the first scan that
// holds it, as libjpeg does: a table redefined later does not change it.
bool latchQuantisers(Frame& frame, const Scan& scan)
{
    for (int index : scan.components) {
        Component& c = frame.components[size_t(index)];
        if (c.quantLatched)
            continue;
        if (!frame.quantDefined[c.quantTable])
            return false;
        c.quantiser = frame.quant[c.quantTable];
        c.quantLatched = true;
    }
    return true;
}

// Reads markers up to the next scan (scan filled, p past its header) or the
// end of the picture; false for anything not handled.
enum class Next { Scan, End, Fail };

Next readMarkers(const uint8_t*& p, const uint8_t* end, Frame& frame, Scan& scan)
{
    while (true) {
        while (p < end && *p != 0xFF)
            ++p; // tolerate garbage between markers
        while (p < end && *p == 0xFF)
            ++p;
        if (p >= end)
            return Next::Fail;
        const uint8_t marker = *p++;
        if (marker == 0xD9)
            return Next::End;
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || end - p < 2)
            return Next::Fail;
        const int length = be16(p);
        if (length < 2 || end - p < length)
            return Next::Fail;
        const uint8_t* body = p + 2;
        const int bodyLength = length - 2;
        p += length;
        switch (marker) {
        case 0xC0:
        case 0xC1:
        case 0xC2:
            if (!readFrame(body, bodyLength, marker == 0xC2, frame))
                return Next::Fail;
            break;
        case 0xC4: { // Huffman tables
            int at = 0;
            while (at < bodyLength) {
                if (bodyLength - at < 17)
                    return Next::Fail;
                const int tableClass = body[at] >> 4, id = body[at] & 15;
                if (tableClass > 1 || id > 3)
                    return Next::Fail;
                uint8_t counts[17] = {};
                int total = 0;
                for (int i = 1; i <= 16; ++i)
                    total += counts[i] = body[at + i];
                if (total > 256 || bodyLength - at - 17 < total)
                    return Next::Fail;
                HuffTable& table = tableClass == 0 ? frame.dc[id] : frame.ac[id];
                static thread_local RecentTables recent;
                if (!recent.build(table, counts, body + at + 17, total, tableClass == 0))
                    return Next::Fail;
                at += 17 + total;
            }
            break;
        }
        case 0xDB: { // quantisation tables: only the DC quantiser is used
            int at = 0;
            while (at < bodyLength) {
                const int precision = body[at] >> 4, id = body[at] & 15;
                const int tableLength = precision ? 128 : 64;
                if (id > 3 || precision > 1 || bodyLength - at - 1 < tableLength)
                    return Next::Fail;
                frame.quant[id] = precision ? be16(body + at + 1) : body[at + 1];
                frame.quantDefined[id] = true;
                at += 1 + tableLength;
            }
            break;
        }
        case 0xDD:
            if (bodyLength != 2)
                return Next::Fail;
            frame.restartInterval = be16(body);
            break;
        case 0xE0: // libjpeg takes a JFIF marker only with its whole 14-byte header
            if (bodyLength >= 14 && std::memcmp(body, "JFIF", 5) == 0)
                frame.sawJfif = true;
            break;
        case 0xEE:
            if (bodyLength >= 12 && std::memcmp(body, "Adobe", 5) == 0) {
                frame.sawAdobe = true;
                frame.adobeTransform = body[11];
            }
            break;
        case 0xDA:
            return readScanHeader(body, bodyLength, frame, scan) ? Next::Scan : Next::Fail;
        default:
            // Only application and comment markers are passed over; other
            // frame types (lossless, hierarchical, arithmetic coding), DNL and
            // markers libjpeg does not know are refused, as libjpeg refuses them.
            if ((marker < 0xE0 || marker > 0xEF) && marker != 0xFE)
                return Next::Fail;
            break;
        }
    }
}

// The entropy-coded data of a scan that carries DC terms: sequential (DC and
// AC, the AC dropped), a progressive first DC scan, or a DC refinement.
bool decodeScan(BitReader& reader, Frame& frame, const Scan& scan)
{
    const size_t count = scan.components.size();
    // As libjpeg: the tables a scan uses exist, and a DC table's symbols
    // (sizes of differences) stay within 15.
    for (size_t i = 0; i < count; ++i)
        if ((scan.ah == 0 && (!frame.dc[scan.dcTable[i]].defined || frame.dc[scan.dcTable[i]].largestSymbol > 15)) ||
            (!frame.progressive && !frame.ac[scan.acTable[i]].defined))
            return false;
    const bool interleaved = count > 1;
    const Component& only = frame.components[size_t(scan.components[0])];
    const int mcusWide = interleaved ? frame.mcusWide : only.ownWide;
    const int mcusHigh = interleaved ? frame.mcusHigh : only.ownHigh;
    const int64_t totalMcus = int64_t(mcusWide) * mcusHigh;
    // Every block takes at least one bit of the data: a frame that declares
    // more blocks than the rest of the file could hold is refused before its
    // DC terms take any memory.
    int64_t blocksPerMcu = 0;
    for (size_t i = 0; i < count; ++i) {
        const Component& c = frame.components[size_t(scan.components[i])];
        blocksPerMcu += interleaved ? c.h * c.v : 1;
    }
    if (totalMcus * blocksPerMcu > 8 * int64_t(reader.end - reader.p))
        return false;
    for (size_t i = 0; i < count; ++i) {
        Component& c = frame.components[size_t(scan.components[i])];
        if (c.dc.empty())
            c.dc.assign(size_t(c.blocksWide) * size_t(c.blocksHigh), 0);
    }
    for (Component& c : frame.components)
        c.predictor = 0;
    // The blocks of one MCU, in order, with where each one's DC term goes
    // relative to the MCU's first block of its component.
    struct Slot {
        Component* component;
        const HuffTable* dc;
        const HuffTable* ac; // null in progressive scans
        size_t offset;       // by * blocksWide + bx
        int blocksH, blocksV;
        int16_t* at = nullptr; // its DC term in the MCU being read
    };
    std::vector<Slot> mcuBlocks;
    for (size_t i = 0; i < count; ++i) {
        Component& c = frame.components[size_t(scan.components[i])];
        const int blocksH = interleaved ? c.h : 1, blocksV = interleaved ? c.v : 1;
        for (int by = 0; by < blocksV; ++by)
            for (int bx = 0; bx < blocksH; ++bx)
                mcuBlocks.push_back(Slot{&c, &frame.dc[scan.dcTable[i]], frame.progressive ? nullptr : &frame.ac[scan.acTable[i]],
                                     size_t(by) * size_t(c.blocksWide) + size_t(bx), blocksH, blocksV});
    }
    const bool refining = scan.ah != 0, progressive = frame.progressive;
    const int al = scan.al;
    int restartsSeen = 0;
    int64_t untilRestart = frame.restartInterval;
    for (int mcuY = 0; mcuY < mcusHigh; ++mcuY) {
        for (Slot& slot : mcuBlocks)
            slot.at = slot.component->dc.data() + size_t(mcuY * slot.blocksV) * size_t(slot.component->blocksWide) +
                      slot.offset;
        for (int mcuX = 0; mcuX < mcusWide; ++mcuX) {
            if (frame.restartInterval > 0 && untilRestart-- == 0) {
                if (!reader.restart(restartsSeen++ & 7))
                    return false;
                for (Component& c : frame.components)
                    c.predictor = 0;
                untilRestart = frame.restartInterval - 1;
            }
            for (Slot& slot : mcuBlocks) {
                int16_t& coefficient = *slot.at;
                slot.at += slot.blocksH;
                if (refining) { // one more bit of precision
                    if (reader.bits < 32)
                        reader.fill();
                    if (reader.peek(1))
                        coefficient = int16_t(uint16_t(coefficient) | (1u << al));
                    reader.drop(1);
                    continue;
                }
                int& predictor = slot.component->predictor;
                if (!decodeDc(reader, *slot.dc, progressive, predictor))
                    return false;
                coefficient = int16_t(uint16_t(uint32_t(predictor) << al));
                if (slot.ac && !skipAc(reader, *slot.ac))
                    return false;
            }
            if (reader.overrun())
                return false; // truncated or damaged: the full decoder decides
        }
    }
    for (size_t i = 0; i < count; ++i)
        frame.components[size_t(scan.components[i])].dcSeen = true;
    return true;
}

// libjpeg's YCbCr to RGB conversion in 16-bit fixed point.
struct ColourTables {
    int crR[256], cbB[256], crG[256], cbG[256];
    ColourTables()
    {
        constexpr int scale = 16;
        constexpr int64_t half = int64_t(1) << (scale - 1);
        const auto fix = [](double x) { return int64_t(x * (1 << 16) + 0.5); };
        for (int i = 0; i < 256; ++i) {
            const int64_t x = i - 128;
            crR[i] = int((fix(1.40200) * x + half) >> scale);
            cbB[i] = int((fix(1.77200) * x + half) >> scale);
            crG[i] = int(-fix(0.71414) * x);
            cbG[i] = int(-fix(0.34414) * x + half);
        }
    }
};

// libjpeg's 1 x 1 inverse DCT: (DC x quantiser + 4) >> 3 centred on 128,
// through its range limit, which clamps up to 384 levels beyond either end
// and wraps past that (only the low ten bits are looked at). Worked out
// rather than looked up, so that the compiler makes several samples at once.
void makeSamples(const int16_t* __restrict dc, std::size_t count, int quantiser, uint8_t* __restrict samples)
{
    for (std::size_t i = 0; i < count; ++i) {
        const int level = (int(dc[i]) * quantiser + 4) >> 3;
        samples[i] = uint8_t(std::clamp(((level + 512) & 1023) - 384, 0, 255));
    }
}

// One colour channel of a row: the luminance plus the colour's part, clamped.
void makeChannel(const uint8_t* __restrict luma, const int16_t* __restrict terms, std::size_t count,
                 uint8_t* __restrict channel)
{
    for (std::size_t x = 0; x < count; ++x)
        channel[x] = uint8_t(std::clamp(luma[x] + terms[x], 0, 255));
}

// YCbCr samples to the picture's BGR rows. The luminance is at full size
// (other files are refused before); the colour's part in each column is
// worked out again only when the colour rows change, every other row when
// the colour is sampled at half height.
void convertYCbCr(const Frame& frame, const std::vector<std::vector<uint8_t>>& planes, Bitmap24& out)
{
    static const ColourTables tables;
    const Component& cy = frame.components[0];
    const Component& cb = frame.components[1];
    const Component& cr = frame.components[2];
    const int bStepX = frame.hMax / cb.h, bStepY = frame.vMax / cb.v;
    const int rStepX = frame.hMax / cr.h, rStepY = frame.vMax / cr.v;
    const size_t width = size_t(out.width());
    std::vector<int> blueColumns(width), redColumns(width);
    for (size_t x = 0; x < width; ++x) {
        blueColumns[x] = int(x) / bStepX;
        redColumns[x] = int(x) / rStepX;
    }
    std::vector<int16_t> blueTerms(width), greenTerms(width), redTerms(width);
    std::vector<uint8_t> blues(width), greens(width), reds(width);
    int termsBlueRow = -1, termsRedRow = -1;
    for (int y = 0; y < out.height(); ++y) {
        const int blueRow = y / bStepY, redRow = y / rStepY;
        if (blueRow != termsBlueRow || redRow != termsRedRow) {
            const uint8_t* bRow = planes[1].data() + size_t(blueRow) * size_t(cb.blocksWide);
            const uint8_t* rRow = planes[2].data() + size_t(redRow) * size_t(cr.blocksWide);
            for (size_t x = 0; x < width; ++x) {
                const int blue = bRow[blueColumns[x]], red = rRow[redColumns[x]];
                blueTerms[x] = int16_t(tables.cbB[blue]);
                greenTerms[x] = int16_t((tables.cbG[blue] + tables.crG[red]) >> 16);
                redTerms[x] = int16_t(tables.crR[red]);
            }
            termsBlueRow = blueRow;
            termsRedRow = redRow;
        }
        const uint8_t* yRow = planes[0].data() + size_t(y) * size_t(cy.blocksWide);
        makeChannel(yRow, blueTerms.data(), width, blues.data());
        makeChannel(yRow, greenTerms.data(), width, greens.data());
        makeChannel(yRow, redTerms.data(), width, reds.data());
        uint8_t* row = out.row(y);
        for (size_t x = 0; x < width; ++x, row += 3) {
            row[0] = blues[x];
            row[1] = greens[x];
            row[2] = reds[x];
        }
    }
}

// The picture as stored, before its orientation is applied.
bool decodeStoredEighth(const uint8_t* data, std::size_t size, Bitmap24& out)
{
    out = Bitmap24();
    if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    const uint8_t* p = data + 2;
    const uint8_t* end = data + size;
    Frame frame;
    Scan scan;
    // Every scan in turn: those with DC terms are read, the others skipped.
    // A sequential first scan holding every component is the only one, as
    // libjpeg has it.
    bool onlyScanRead = false;
    while (true) {
        const Next next = readMarkers(p, end, frame, scan);
        if (next == Next::Fail)
            return false;
        if (next == Next::End)
            break;
        if (onlyScanRead)
            return false;
        onlyScanRead = !frame.progressive && scan.components.size() == frame.components.size();
        if (!latchQuantisers(frame, scan))
            return false;
        if (scan.ss == 0) {
            BitReader reader{p, end};
            if (!decodeScan(reader, frame, scan))
                return false;
            p = reader.p;
        } else {
            // Passed over unread, but libjpeg needs its table all the same.
            if (!frame.ac[scan.acTable[0]].defined)
                return false;
            if (scan.ss <= kLowAcTerms)
                for (int index : scan.components)
                    frame.components[size_t(index)].lowAcSeen = true;
        }
        p = nextMarker(p, end);
    }
    const int count = int(frame.components.size());
    if (count == 0)
        return false;
    // A progressive component without any of its first AC terms has its DC
    // terms interpolated from their neighbours by libjpeg: its picture is
    // left to libjpeg.
    for (const Component& c : frame.components)
        if (!c.dcSeen || (frame.progressive && !c.lowAcSeen))
            return false;
    // libjpeg's colour-space guess.
    const bool rgb = count == 3 && (frame.sawJfif    ? false
                                    : frame.sawAdobe ? frame.adobeTransform == 0
                                                     : (frame.components[0].id == 'R' && frame.components[1].id == 'G' &&
                                                        frame.components[2].id == 'B'));
    if (rgb && (frame.hMax > 1 || frame.vMax > 1))
        return false; // subsampled RGB: the full decoder's business
    // libjpeg draws a component sampled below the frame's largest factors
    // with a larger inverse DCT (AC terms too) rather than widening its DC
    // terms: a luminance sampled so is left to it, as its brightness would
    // differ.
    if (count == 3 && (frame.components[0].h < frame.hMax || frame.components[0].v < frame.vMax))
        return false;

    std::vector<std::vector<uint8_t>> planes;
    for (const Component& c : frame.components) {
        std::vector<uint8_t> plane(c.dc.size());
        makeSamples(c.dc.data(), c.dc.size(), c.quantiser, plane.data());
        planes.push_back(std::move(plane));
    }

    const int outWidth = (frame.width + 7) / 8;
    const int outHeight = (frame.height + 7) / 8;
    out.resize(outWidth, outHeight, Bitmap24::Fill::Uninitialised);
    if (count == 1) {
        const Component& grey = frame.components[0];
        for (int y = 0; y < outHeight; ++y) {
            const uint8_t* from = planes[0].data() + size_t(y) * size_t(grey.blocksWide);
            uint8_t* row = out.row(y);
            for (int x = 0; x < outWidth; ++x, row += 3)
                row[0] = row[1] = row[2] = from[x];
        }
    } else if (rgb) {
        for (int y = 0; y < outHeight; ++y) {
            const size_t at = size_t(y) * size_t(frame.components[0].blocksWide);
            uint8_t* row = out.row(y);
            for (int x = 0; x < outWidth; ++x, row += 3) {
                row[0] = planes[2][at + size_t(x)];
                row[1] = planes[1][at + size_t(x)];
                row[2] = planes[0][at + size_t(x)];
            }
        }
    } else {
        convertYCbCr(frame, planes, out);
    }
    const int padding = out.stride() - outWidth * 3;
    if (padding > 0)
        for (int y = 0; y < outHeight; ++y)
            std::memset(out.row(y) + outWidth * 3, 0, size_t(padding));
    return true;
}

} // namespace

bool DecodeJpegEighth(const uint8_t* data, std::size_t size, Bitmap24& out)
{
    if (!decodeStoredEighth(data, size, out))
        return false;
    out = UprightBitmap(std::move(out), ReadJpegOrientation(data, size));
    return true;
}
