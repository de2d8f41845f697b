/*
 * Turns a Replay into bytes and back. Encode writes a plain header (magic, format, game version,
 * assets digest), then the size of the body and the body itself, packed by zlib; Decode undoes
 * these steps in the same order. The body has no field names or tags, so Body and ReadBody must
 * agree on every field's order and encoding. Bad input ends in a ReplayError, thrown by the Reader
 * or by the checks around it. Decode does not compare versions or assets: that is CheckPlayable's
 * part, for which DecodeHeader gets the header without unpacking the game.
 */
#include "replay/ReplayFile.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "replay/BitCast.h"
#include "replay/ReplayError.h"

namespace volley {
namespace {

/// Appends little-endian numbers, varints and strings.
class Writer {
public:
    void Byte(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
    // Lowest byte first, whatever the machine's own order: 0x1234 in 2 bytes is written as 34 12.
    void Fixed(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    // Seven bits a byte, lowest group first, with the top bit set while more follow. 300 is
    // written as AC 02: its low seven bits, 2C, with the top bit added, then 300 >> 7 = 2.
    void Varint(std::uint64_t value) {
        while (value >= 0x80) {
            Byte(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        Byte(static_cast<std::uint8_t>(value));
    }
    // The right shift gives all ones for a negative value and 0 otherwise, so 0, -1, 1, -2 become
    // 0, 1, 2, 3.
    void Signed(std::int64_t value) {
        // Zigzag: small magnitudes of either sign take few bytes.
        Varint((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
    }
    // Stored as bits, so playback gets exactly the recorded value, with no rounding.
    void Float(float value) { Fixed(BitCast<std::uint32_t>(value), 4); }
    void Double(double value) { Fixed(BitCast<std::uint64_t>(value), 8); }
    void String(std::string_view text) {
        Varint(text.size());
        out_.append(text);
    }
    // Gives access to the buffer itself, for appending bytes without a length in front and for
    // moving the result out.
    std::string& Bytes() { return out_; }

private:
    std::string out_;
};

/// Reads what Writer wrote; every read past the end, or a value out of its range, throws.
class Reader {
public:
    // Keeps a view, not a copy: the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::uint8_t Byte() {
        Need(1);
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::uint64_t Fixed(int bytes) {
        Need(static_cast<std::size_t>(bytes));
        std::uint64_t value = 0;
        // Through uint8_t first: where char is signed, a byte from 0x80 up would otherwise widen
        // to a negative number and set all the higher bits.
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t{static_cast<std::uint8_t>(bytes_[at_++])} << (8 * i);
        return value;
    }
    std::uint64_t Varint() {
        std::uint64_t value = 0;
        // Ten bytes at most, with shifts 0 to 63, which is enough for 64 bits; if the tenth still
        // announces another, the number is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t byte = Byte();
            value |= std::uint64_t{byte & 0x7Fu} << shift;
            if (!(byte & 0x80)) return value;
        }
        throw Damaged("a number runs on");
    }
    std::int64_t Signed() {
        const std::uint64_t raw = Varint();
        // Undoes the zigzag: raw 3 gives 1 ^ -1 = -2, and raw 2 gives 1 ^ 0 = 1.
        return static_cast<std::int64_t>(raw >> 1) ^ -static_cast<std::int64_t>(raw & 1);
    }
    std::int32_t Int32() {
        const std::int64_t value = Signed();
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            throw Damaged("a number is out of range");
        return static_cast<std::int32_t>(value);
    }
    /// A count of items that each take at least `itemBytes`: never more than what is left could hold.
    std::size_t Count(std::size_t itemBytes) {
        const std::uint64_t count = Varint();
        // Checked before the caller allocates anything. Dividing avoids the overflow that count *
        // itemBytes could have: with 12 bytes left and items of 5, at most 2 pass.
        if (count > Left() / itemBytes) throw Damaged("a list is longer than the file");
        return static_cast<std::size_t>(count);
    }
    float Float() { return BitCast<float>(static_cast<std::uint32_t>(Fixed(4))); }
    double Double() { return BitCast<double>(Fixed(8)); }
    bool Bool() {
        const std::uint8_t value = Byte();
        if (value > 1) throw Damaged("a flag is neither 0 nor 1");
        return value == 1;
    }
    std::uint8_t Choice(std::uint8_t count) {
        const std::uint8_t value = Byte();
        // Keeps the casts to an enum within its named values.
        if (value >= count) throw Damaged("a choice is out of range");
        return value;
    }
    std::string String() {
        // Count(1) has already held the size to what is left, so the substr and the step forward
        // stay inside the bytes.
        const std::size_t size = Count(1);
        std::string text(bytes_.substr(at_, size));
        at_ += size;
        return text;
    }
    std::string_view Rest() {
        std::string_view rest = bytes_.substr(at_);
        at_ = bytes_.size();
        return rest;
    }
    std::size_t Left() const { return bytes_.size() - at_; }

    static ReplayError Damaged(const std::string& why) {
        return ReplayError("the replay is damaged: " + why);
    }

private:
    void Need(std::size_t count) const {
        // at_ never passes the end, so Left() cannot wrap around.
        if (count > Left()) throw ReplayError("the replay is cut off");
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

// One more than the highest value of ReplayMode, and below of ReplayEvent::Kind. An enum that
// grows without its count here would be written but refused on reading.
constexpr std::uint8_t kModes = 3;
constexpr std::uint8_t kEventKinds = 10;

bool IsPointer(ReplayEvent::Kind kind) {
    return kind == ReplayEvent::Kind::Down || kind == ReplayEvent::Kind::Move ||
           kind == ReplayEvent::Kind::Up;
}

void WriteEvents(Writer& out, const std::vector<ReplayEvent>& events) {
    out.Varint(events.size());
    std::int64_t frame = 0;
    // Positions go as the difference of their bits from the last pointer event's: a drag's next
    // point is near the last, and the bits keep it exact.
    std::int64_t lastX = 0;
    std::int64_t lastY = 0;
    for (const ReplayEvent& event : events) {
        // Stores the gap from the previous event: frames 3, 3, 10 go as 3, 0, 7. The events must
        // be in frame order, since a step back would wrap to a huge number that ReadEvents
        // refuses.
        out.Varint(static_cast<std::uint64_t>(event.frame - frame));
        frame = event.frame;
        out.Byte(static_cast<std::uint8_t>(event.kind));
        if (IsPointer(event.kind)) {
            // Widened to 64 bits so that the difference of two 32-bit patterns cannot overflow.
            // Neighbouring floats of one sign differ by 1 in their bits, which takes a single
            // byte.
            const std::int64_t x = BitCast<std::int32_t>(event.x);
            const std::int64_t y = BitCast<std::int32_t>(event.y);
            out.Signed(event.pointerId);
            out.Signed(x - lastX);
            out.Signed(y - lastY);
            // One pair serves all pointers, whatever their id; ReadEvents has to carry it along in
            // the same way.
            lastX = x;
            lastY = y;
        } else if (event.kind == ReplayEvent::Kind::KeyUp) {
            out.Signed(event.key);
        }
    }
}

// Adds the stored difference to `last` and leaves the sum there as the base for the next call: 100
// with a difference of -3 gives 97.
std::int32_t BitsFromDelta(Reader& in, std::int64_t& last) {
    // Both ends are 32-bit: a difference beyond 33 bits is damage, and would overflow the sum.
    const std::int64_t delta = in.Signed();
    if (delta < -(std::int64_t{1} << 33) || delta > (std::int64_t{1} << 33))
        throw Reader::Damaged("a position is out of range");
    const std::int64_t value = last + delta;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw Reader::Damaged("a position is out of range");
    last = value;
    return static_cast<std::int32_t>(value);
}

std::vector<ReplayEvent> ReadEvents(Reader& in, std::int64_t frames) {
    // An event takes at least two bytes: the frame gap and the kind.
    std::vector<ReplayEvent> events(in.Count(2));
    std::int64_t frame = 0;
    std::int64_t lastX = 0;
    std::int64_t lastY = 0;
    for (ReplayEvent& event : events) {
        const std::uint64_t step = in.Varint();
        // `frame` never exceeds `frames`, so the difference is not negative. A gap that lands
        // exactly on `frames` passes here and is caught after the loop.
        if (step > static_cast<std::uint64_t>(frames - frame))
            throw Reader::Damaged("an event lies after the end");
        frame += static_cast<std::int64_t>(step);
        event.frame = frame;
        event.kind = static_cast<ReplayEvent::Kind>(in.Choice(kEventKinds));
        if (IsPointer(event.kind)) {
            event.pointerId = in.Int32();
            event.x = BitCast<float>(BitsFromDelta(in, lastX));
            event.y = BitCast<float>(BitsFromDelta(in, lastY));
        } else if (event.kind == ReplayEvent::Kind::KeyUp) {
            event.key = in.Int32();
        }
    }
    // Every event belongs to a frame that runs (they are in frame order: the last is the latest).
    if (!events.empty() && events.back().frame >= frames)
        throw Reader::Damaged("an event lies after the end");
    return events;
}

// A change of order or encoding here needs the same change in ReadBody, and another kFormat, or
// replays written before it would be read with their fields shifted.
std::string Body(const Replay& replay) {
    Writer out;
    out.Byte(static_cast<std::uint8_t>(replay.mode));
    out.Signed(replay.level);
    out.Signed(replay.day);
    out.Signed(replay.gameStart);
    out.String(replay.firstScene);
    out.Byte(static_cast<std::uint8_t>(replay.startMode));
    out.Signed(replay.startLevel);
    out.Signed(replay.startDay);
    out.Signed(replay.today);
    out.Byte(replay.solver);
    out.Signed(replay.screenWidth);
    out.Signed(replay.screenHeight);
    out.Byte(replay.adPlatform);
    out.Byte(replay.adFill);
    out.Byte(replay.adOutcome);
    out.Byte(replay.scriptedViewer ? 1 : 0);
    out.Byte(replay.reachable ? 1 : 0);
    // Fixed width, because these words can use all 64 bits, for which a varint would take up to
    // ten bytes.
    for (std::uint64_t word : replay.random) out.Fixed(word, 8);
    out.Double(replay.clockNow);
    out.Double(replay.clockAccumulator);
    out.Float(replay.pointerX);
    out.Float(replay.pointerY);
    out.Byte(replay.pointerDown ? 1 : 0);
    out.String(replay.savedGame);
    out.Varint(replay.preferences.size());
    for (const auto& [key, value] : replay.preferences) {
        out.String(key);
        out.Signed(value);
    }
    out.Varint(replay.frameTimes.size());
    for (const ReplayFrameRun& run : replay.frameTimes) {
        out.Varint(run.count);
        out.Float(run.seconds);
    }
    WriteEvents(out, replay.events);
    out.Signed(replay.end.frames);
    out.Signed(replay.end.score);
    out.Signed(replay.end.turns);
    out.Signed(replay.end.balls);
    out.Fixed(replay.end.linesDigest, 8);
    // Bytes() returns a reference, so without the move the whole body would be copied.
    return std::move(out.Bytes());
}

void ReadBody(Reader& in, Replay& replay) {
    replay.mode = static_cast<ReplayMode>(in.Choice(kModes));
    replay.level = in.Int32();
    replay.day = in.Int32();
    replay.gameStart = in.Signed();
    replay.firstScene = in.String();
    replay.startMode = static_cast<ReplayMode>(in.Choice(kModes));
    replay.startLevel = in.Int32();
    replay.startDay = in.Int32();
    replay.today = in.Int32();
    replay.solver = in.Choice(2);
    replay.screenWidth = in.Int32();
    replay.screenHeight = in.Int32();
    if (replay.screenWidth < 1 || replay.screenWidth > 16384 || replay.screenHeight < 1 ||
        replay.screenHeight > 16384)
        throw Reader::Damaged("the screen size is out of range");
    replay.adPlatform = in.Choice(2);
    replay.adFill = in.Choice(2);
    replay.adOutcome = in.Choice(4);
    replay.scriptedViewer = in.Bool();
    replay.reachable = in.Bool();
    for (std::uint64_t& word : replay.random) word = in.Fixed(8);
    replay.clockNow = in.Double();
    replay.clockAccumulator = in.Double();
    replay.pointerX = in.Float();
    replay.pointerY = in.Float();
    replay.pointerDown = in.Bool();
    replay.savedGame = in.String();
    // At least two bytes each: the length of an empty key and a one-byte value.
    replay.preferences.resize(in.Count(2));
    for (auto& [key, value] : replay.preferences) {
        key = in.String();
        value = in.Int32();
    }
    // At least five bytes each: a one-byte count and a four-byte float. With 100 bytes left, more
    // than 20 runs are refused.
    replay.frameTimes.resize(in.Count(5));
    for (ReplayFrameRun& run : replay.frameTimes) {
        const std::uint64_t count = in.Varint();
        // Checked while still 64 bits wide, as the cast below would silently cut a larger count.
        if (count == 0 || count > UINT32_MAX) throw Reader::Damaged("a run of frames is empty or too long");
        run.count = static_cast<std::uint32_t>(count);
        run.seconds = in.Float();
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(run.seconds >= 0.0f && run.seconds <= 1.0f))
            throw Reader::Damaged("a frame time is out of range");
    }
    // The frame runs must be read before this: their sum is the limit for the events' frames.
    replay.events = ReadEvents(in, replay.FrameCount());
    replay.end.frames = in.Signed();
    replay.end.score = in.Int32();
    replay.end.turns = in.Int32();
    replay.end.balls = in.Int32();
    replay.end.linesDigest = in.Fixed(8);
    if (replay.end.frames != replay.FrameCount()) throw Reader::Damaged("its frame count does not add up");
    // gameStart is read near the beginning but can be checked only now that the frame count is
    // known. A replay without frames fails here as well, since no start lies below 0 frames.
    if (replay.gameStart < 0 || replay.gameStart >= replay.end.frames)
        throw Reader::Damaged("its game begins outside its frames");
    if (in.Left() != 0) throw Reader::Damaged("bytes follow its end");
}

std::string Pack(const std::string& body) {
    // The upper bound for this input, so the output always has room; compress2 then replaces
    // `size` with the length really used, to which the string is cut.
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
                  static_cast<uLong>(body.size()), Z_BEST_COMPRESSION) != Z_OK) {
        throw ReplayError("the replay could not be packed");
    }
    packed.resize(size);
    return packed;
}

std::string Unpack(std::string_view packed, std::size_t size) {
    // Exactly the announced size: a stream that holds more does not fit and makes uncompress2
    // fail. The call also replaces `unpacked` and `read` with what it wrote and consumed.
    std::string body(size, '\0');
    uLongf unpacked = static_cast<uLongf>(size);
    uLong read = static_cast<uLong>(packed.size());
    const int code = uncompress2(reinterpret_cast<Bytef*>(body.data()), &unpacked,
                                 reinterpret_cast<const Bytef*>(packed.data()), &read);
    // The stream's own checksum is checked by uncompress2; the sizes must match as well, and nothing
    // may follow the stream.
    if (code != Z_OK || unpacked != size || read != packed.size())
        throw Reader::Damaged("its packed game does not unpack");
    return body;
}

ReplayFile::Header ReadHeader(Reader& in) {
    // Tested first so that a very short file is reported as no replay rather than as a cut-off
    // one.
    if (in.Left() < ReplayFile::kMagic.size()) throw ReplayError("not a Volley replay");
    for (char expected : ReplayFile::kMagic) {
        if (static_cast<char>(in.Byte()) != expected) throw ReplayError("not a Volley replay");
    }
    ReplayFile::Header header;
    header.format = static_cast<int>(in.Fixed(2));
    // Checked before anything further is read, as another format may lay out the rest differently.
    if (header.format != ReplayFile::kFormat) {
        throw ReplayError("a replay of format " + std::to_string(header.format) +
                          "; this game reads format " + std::to_string(ReplayFile::kFormat));
    }
    header.gameVersion = in.String();
    header.assetsDigest = in.String();
    return header;
}

}  // namespace

std::string ReplayFile::Encode(const Replay& replay) {
    const std::string body = Body(replay);
    Writer out;
    out.Bytes().append(kMagic);
    out.Fixed(kFormat, 2);
    out.String(replay.gameVersion);
    out.String(replay.assetsDigest);
    // The unpacked size, which the zlib stream does not carry and Decode needs for its buffer. The
    // packed size is not stored: the stream runs to the end of the file.
    out.Varint(body.size());
    out.Bytes().append(Pack(body));
    return std::move(out.Bytes());
}

// Reads no further than the header, so a damaged game behind it goes unnoticed here.
ReplayFile::Header ReplayFile::DecodeHeader(std::string_view bytes) {
    Reader in(bytes);
    return ReadHeader(in);
}

Replay ReplayFile::Decode(std::string_view bytes) {
    if (bytes.size() > kMaxFileBytes) throw ReplayError("the file is too large for a replay");
    Reader in(bytes);
    const Header header = ReadHeader(in);
    Replay replay;
    replay.gameVersion = header.gameVersion;
    replay.assetsDigest = header.assetsDigest;
    const std::uint64_t size = in.Varint();
    const std::string_view packed = in.Rest();
    // zlib packs at most about 1032 to 1: a larger size is damage, refused before it is allocated.
    constexpr std::uint64_t kMostRatio = 1032;
    // The 64 leaves room for very small streams: 10 packed bytes may announce up to 10 * 1032 + 64
    // = 10384.
    if (size > kMaxBodyBytes || size > packed.size() * kMostRatio + 64)
        throw Reader::Damaged("its game is too large");
    const std::string body = Unpack(packed, static_cast<std::size_t>(size));
    // Reads from `body`, which therefore has to stay alive until ReadBody returns.
    Reader bodyIn(body);
    ReadBody(bodyIn, replay);
    return replay;
}

// Both must match exactly; there is no notion of a compatible version. When both differ, the
// message names the version, which is compared first.
void ReplayFile::CheckPlayable(const Header& header, std::string_view gameVersion,
                               std::string_view assetsDigest) {
    if (header.gameVersion != gameVersion) {
        throw ReplayError("recorded with game version " + header.gameVersion + "; this is version " +
                          std::string(gameVersion) + ", which would play it differently");
    }
    if (header.assetsDigest != assetsDigest) {
        throw ReplayError("recorded with other assets (digest " + header.assetsDigest + "; these are " +
                          std::string(assetsDigest) + "), which would play it differently");
    }
}

}  // namespace volley
