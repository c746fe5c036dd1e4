/*
 * Implements buffered fopen-style streams over a dos::File, with one buffer that serves either
 * reading or writing, as writing_ says. Reads fill the buffer from the handle and hand out bytes
 * between pos_ and end_; writes collect bytes until the buffer is full or Flush runs. Every switch
 * of direction passes through DropReadBuffer or Flush, so the handle's position matches what the
 * caller has consumed. GetC and PutC add text-mode translation on top of RawGet and RawPut; binary
 * Read copies straight from the buffer.
 */
#include "platform/machine/stream.h"

#include <cstring>

#include "platform/machine/dos_error.h"

namespace dos {
namespace {

// RawGet asks DOS for up to this many bytes at a time, and RawPut flushes once this many are
// waiting.
constexpr std::size_t kBufferSize = 4096;
constexpr char kCtrlZ = 0x1A;

}  // namespace

Stream::Stream(File file, bool text, bool append, bool canRead, bool canWrite)
    : file_(std::move(file)),
      text_(text),
      append_(append),
      canRead_(canRead),
      canWrite_(canWrite),
      buffer_(kBufferSize) {}

// Closes, and so flushes, this stream's own file before taking over the other's, so pending bytes
// are written before this handle goes.
Stream& Stream::operator=(Stream&& other) noexcept {
    if (this != &other) {
        Close();
        file_ = std::move(other.file_);
        text_ = other.text_;
        append_ = other.append_;
        canRead_ = other.canRead_;
        canWrite_ = other.canWrite_;
        eof_ = other.eof_;
        error_ = other.error_;
        buffer_ = std::move(other.buffer_);
        pos_ = other.pos_;
        end_ = other.end_;
        writing_ = other.writing_;
    }
    return *this;
}

std::optional<Stream> Stream::Open(std::string_view path, std::string_view mode) {
    // Every character must come from "rwa+bt", and the switch then requires the first to be r, w
    // or a. "rx" fails here, while "+r" passes this check and fails in the default case; both set
    // kInvalidAccess.
    if (mode.empty() || mode.find_first_not_of("rwa+bt") != std::string_view::npos) {
        SetLastError(Error::kInvalidAccess);
        return std::nullopt;
    }
    const bool plus = mode.find('+') != std::string_view::npos;
    const bool text = mode.find('b') == std::string_view::npos;
    File file;
    switch (mode.front()) {
        case 'r':
            file = File::OpenExisting(path, plus ? kOpenReadWrite : kOpenRead);
            break;
        case 'w':
            file = File::CreateNew(path);
            break;
        case 'a':
            file = File::OpenExisting(path, plus ? kOpenReadWrite : kOpenWrite);
            // A new file is created only when the existing one is missing; any other open error is
            // passed on.
            if (!file && LastError() == Error::kFileNotFound) file = File::CreateNew(path);
            break;
        default:
            SetLastError(Error::kInvalidAccess);
            return std::nullopt;
    }
    if (!file) return std::nullopt;
    // r reads only, w and a write only, and + adds the other direction, so "a+" may do both.
    const bool canRead = mode.front() == 'r' || plus;
    const bool canWrite = mode.front() != 'r' || plus;
    return Stream(std::move(file), text, mode.front() == 'a', canRead, canWrite);
}

// Seeks back by the unread count end_ - pos_, so the handle points at the next byte the caller
// would read. For example, with 4096 bytes buffered and 3 taken, the seek is -4093.
bool Stream::DropReadBuffer() {
    if (!writing_ && pos_ < end_ &&
        dos::Seek(file_.handle(), -static_cast<long>(end_ - pos_), 1) < 0) {
        error_ = true;
        return false;
    }
    pos_ = end_ = 0;
    return true;
}

bool Stream::Flush() {
    if (!file_) return false;
    if (!writing_) return DropReadBuffer();
    bool ok = true;
    if (end_ > 0) {
        // In append mode every flush first seeks to the end, so the data lands there even after a
        // Seek elsewhere.
        if (append_ && dos::Seek(file_.handle(), 0, 2) < 0) ok = false;
        ok = ok && dos::Write(file_.handle(), buffer_.data(), end_) == static_cast<long>(end_);
    }
    error_ = error_ || !ok;
    end_ = 0;
    writing_ = false;
    return ok;
}

// A read of zero bytes sets eof_ and a negative one sets error_; both return kEof with pos_ still
// equal to end_.
int Stream::RawGet() {
    if (writing_ && !Flush()) return kEof;
    if (pos_ == end_) {
        const long n = dos::Read(file_.handle(), buffer_.data(), buffer_.size());
        if (n <= 0) {
            (n < 0 ? error_ : eof_) = true;
            return kEof;
        }
        pos_ = 0;
        end_ = static_cast<std::size_t>(n);
    }
    return static_cast<unsigned char>(buffer_[pos_++]);
}

bool Stream::RawPut(char c) {
    if (!writing_) {
        if (!DropReadBuffer()) return false;
        writing_ = true;
    }
    // Flush clears writing_, so it is set again after a full buffer has been written.
    if (end_ == buffer_.size() && !Flush()) return false;
    writing_ = true;
    buffer_[end_++] = c;
    return true;
}

int Stream::GetC() {
    if (!file_ || !canRead_ || eof_) return kEof;
    const int c = RawGet();
    if (!text_ || c == kEof) return c;
    if (c == kCtrlZ) {
        // Ctrl-Z ends a text file; the stream stays at it.
        --pos_;
        eof_ = true;
        return kEof;
    }
    // A CR followed by LF reads as one LF. Otherwise the extra byte is pushed back by stepping
    // pos_ back, and the CR is returned alone. If the CR was the last byte, eof_ (set by the
    // second read) is cleared so the CR is still delivered, and the next call meets the end again.
    if (c == '\r') {
        const int next = RawGet();
        if (next == '\n') return '\n';
        if (next != kEof) --pos_;
        eof_ = false;
    }
    return c;
}

bool Stream::PutC(char c) {
    if (!file_ || !canWrite_) return false;
    // The CR goes first; if it cannot be stored, the LF is not written either.
    if (text_ && c == '\n' && !RawPut('\r')) return false;
    return RawPut(c);
}

std::size_t Stream::Read(void* buffer, std::size_t size, std::size_t count) {
    if (size == 0 || count == 0) return 0;
    const std::size_t total = size * count;
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    if (text_) {
        // Text reads go through GetC, so CR LF pairs shrink and Ctrl-Z stops the read; whole items
        // are counted after translation.
        for (int c; done < total && (c = GetC()) != kEof;) out[done++] = static_cast<char>(c);
        return done / size;
    }
    if (!file_ || !canRead_) return 0;
    if (writing_ && !Flush()) return 0;
    while (done < total) {
        if (pos_ < end_) {
            const std::size_t n = std::min(end_ - pos_, total - done);
            std::memcpy(out + done, buffer_.data() + pos_, n);
            pos_ += n;
            done += n;
        } else if (RawGet() != kEof) {
            --pos_;
        } else {
            break;
        }
    }
    return done / size;
}

std::size_t Stream::Write(const void* buffer, std::size_t size, std::size_t count) {
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < size * count && PutC(in[done])) ++done;
    // Only complete items count: 7 bytes written with size 4 give 1.
    return size == 0 ? 0 : done / size;
}

char* Stream::GetS(char* buffer, int size) {
    if (size <= 0) return nullptr;
    int n = 0;
    while (n < size - 1) {
        const int c = GetC();
        if (c == kEof) break;
        buffer[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buffer[n] = '\0';
    // Null means no character was stored; the buffer still holds an empty string.
    return n == 0 ? nullptr : buffer;
}

bool Stream::PutS(std::string_view text) {
    for (const char c : text)
        if (!PutC(c)) return false;
    return true;
}

bool Stream::Seek(long offset, int origin) {
    if (!file_ || !Flush()) return false;
    if (dos::Seek(file_.handle(), offset, origin) < 0) return false;
    // Clearing eof_ lets reading resume after the end had been reached.
    eof_ = false;
    return true;
}

// The caller's position is derived from the handle's. While writing, the waiting bytes are added;
// while reading, the bytes buffered but not yet taken are subtracted. After PutS("one\ntwo\n") in
// text mode the handle is still at 0 with 10 bytes waiting, so the result is 10.
long Stream::Tell() {
    if (!file_) return -1;
    const long position = dos::Seek(file_.handle(), 0, 1);
    if (position < 0) return -1;
    return writing_ ? position + static_cast<long>(end_)
                    : position - static_cast<long>(end_ - pos_);
}

bool Stream::Close() {
    if (!file_) return false;
    const bool flushed = Flush();
    // Reset runs even when the flush failed, so the handle is closed in either case.
    return file_.Reset() && flushed;
}

}  // namespace dos
