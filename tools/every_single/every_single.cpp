// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the text of every single-precision value there is (or of every stride-th bit pattern
// and a few awkward ones), checks that each finite one reads back as the same value, and prints
// how many there were and a digest of all the texts: two builds of the arithmetic that print the
// same digest write the same text for every value. Infinities and NaNs are written too ("inf",
// "-nan", ...) and go into the digest, but are not read back. Where the C++ library has the
// floating-point std::to_chars (the desktop's), each text is also held to the one it gives.
//
//   every_single [--stride N] [--threads N (the desktop build; all its cores unless told)]
//                [--part K/N]
//
// --part K/N walks only the K-th of N equal runs of blocks (K from 0) and prints each block's
// digest instead of the digest of all, so that a single-threaded build can share the walk
// between processes: the digest of all is the SHA-256 of every block's digest, in block order.
#include "decimal.h"
#include "measure.h"

#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <charconv>
#define FILONAS_REFERENCE_TEXTS 1
#endif

namespace {

using measure::decimal::bitCast;

class Sha256 {
public:
    void add(std::string_view data)
    {
        m_length += data.size();
        for (const char c : data) {
            m_block[m_used++] = static_cast<std::uint8_t>(c);
            if (m_used == m_block.size()) {
                compress();
                m_used = 0;
            }
        }
    }

    std::array<std::uint8_t, 32> finish()
    {
        const std::uint64_t bits = m_length * 8;
        m_block[m_used++] = 0x80;
        if (m_used > 56) {
            std::fill(m_block.begin() + static_cast<std::ptrdiff_t>(m_used), m_block.end(), 0);
            compress();
            m_used = 0;
        }
        std::fill(m_block.begin() + static_cast<std::ptrdiff_t>(m_used), m_block.begin() + 56, 0);
        for (int i = 0; i < 8; ++i)
            m_block[56 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
        compress();
        std::array<std::uint8_t, 32> digest;
        for (std::size_t i = 0; i < 32; ++i)
            digest[i] = static_cast<std::uint8_t>(m_state[i / 4] >> (24 - 8 * (i % 4)));
        return digest;
    }

private:
    void compress()
    {
        static constexpr std::uint32_t kRounds[64] = {0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5,
            0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3,
            0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc,
            0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
            0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13,
            0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3,
            0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5,
            0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208,
            0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
        std::array<std::uint32_t, 64> w;
        for (std::size_t i = 0; i < 16; ++i) {
            w[i] = std::uint32_t{m_block[4 * i]} << 24 | std::uint32_t{m_block[4 * i + 1]} << 16
                | std::uint32_t{m_block[4 * i + 2]} << 8 | m_block[4 * i + 3];
        }
        for (std::size_t i = 16; i < 64; ++i) {
            const std::uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        auto [a, b, c, d, e, f, g, h] = m_state;
        for (std::size_t i = 0; i < 64; ++i) {
            const std::uint32_t t1 = h + (std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25))
                + ((e & f) ^ (~e & g)) + kRounds[i] + w[i];
            const std::uint32_t t2
                = (std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        const std::array<std::uint32_t, 8> add = {a, b, c, d, e, f, g, h};
        for (std::size_t i = 0; i < 8; ++i)
            m_state[i] += add[i];
    }

    std::array<std::uint32_t, 8> m_state
        = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<std::uint8_t, 64> m_block;
    std::size_t m_used = 0;
    std::uint64_t m_length = 0;
};

std::string hex(const std::array<std::uint8_t, 32>& digest)
{
    std::string text;
    for (const std::uint8_t byte : digest) {
        text.push_back("0123456789abcdef"[byte >> 4]);
        text.push_back("0123456789abcdef"[byte & 15]);
    }
    return text;
}

#ifdef FILONAS_REFERENCE_TEXTS
// The texts as the program wrote them on std::to_chars: its shortest digits, or else the fewest
// correctly rounded digits that read back through a double, laid out plainly from 1e-5 up to 16
// integer digits.
std::string referenceText(float value, bool& tookMoreDigits)
{
    if (value == 0.0f)
        value = 0.0f;
    std::array<char, 24> buffer;
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    const auto readsBack = [&](const char* end) {
        double back = 0.0;
        std::from_chars(first, end, back);
        return static_cast<float>(back) == value;
    };
    char* end = std::to_chars(first, last, value, std::chars_format::scientific).ptr;
    tookMoreDigits = false;
    if (std::isfinite(value)) {
        for (int precision = 0; precision <= 8 && !readsBack(end); ++precision) {
            end = std::to_chars(first, last, value, std::chars_format::scientific, precision).ptr;
            tookMoreDigits = true;
        }
    }
    std::string text(first, end);
    if (!std::isfinite(value))
        return text;

    const std::size_t letter = text.find('e');
    const int exponent = std::atoi(text.c_str() + letter + 1);
    if (exponent < -5 || exponent > 15)
        return text;
    std::string plain;
    std::string significant;
    for (const char c : text.substr(0, letter)) {
        if (c == '-')
            plain.push_back('-');
        else if (c != '.')
            significant.push_back(c);
    }
    if (exponent < 0) {
        plain += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + significant;
    } else {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        for (std::size_t i = 0; i < integerDigits; ++i)
            plain.push_back(i < significant.size() ? significant[i] : '0');
        if (significant.size() > integerDigits)
            plain += "." + significant.substr(integerDigits);
    }
    return plain;
}
#endif

// The bit patterns to walk: every stride-th one from 0, then, when some were skipped, the
// awkward ones.
class Walk {
public:
    explicit Walk(std::uint64_t stride)
        : m_stride(stride)
        , m_strided(((std::uint64_t{1} << 32) + stride - 1) / stride)
    {
        if (stride == 1)
            return;
        m_awkward = {0x00000000, 0x80000000, 0x00000001, 0x80000001, 0x00000002, 0x007fffff, 0x00800000,
            0x00800001, 0x3f800000, 0x3f7fffff, 0x3f800001, 0x4b800000, 0x4b7fffff, 0x4b800001, 0x7f7fffff,
            0xff7fffff, 0x7f800000, 0xff800000, 0x7fc00000, 0xffc00000, 0x7f800001, 0x7fffffff,
            // 7.038531e-26 and its negative: the shortest digits do not read back through a double.
            0x15ae43fd, 0x95ae43fd};
        // Each power of ten a single comes near, and its neighbours.
        for (int power = -45; power <= 38; ++power) {
            const std::u16string text = u"1e" + measure::numberText(static_cast<float>(power));
            const auto bits = bitCast<std::uint32_t>(static_cast<float>(measure::readNumber(text).value));
            m_awkward.insert(m_awkward.end(), {bits - 1, bits, bits + 1});
        }
    }

    std::uint64_t size() const { return m_strided + m_awkward.size(); }
    std::uint32_t operator[](std::uint64_t i) const
    {
        return i < m_strided ? static_cast<std::uint32_t>(i * m_stride) : m_awkward[i - m_strided];
    }

private:
    std::uint64_t m_stride;
    std::uint64_t m_strided;
    std::vector<std::uint32_t> m_awkward;
};

// The walk goes in blocks, each with a digest of its own; the digest of all is that of the
// blocks' digests in order, whichever thread took which block.
constexpr std::uint64_t kBlockSize = std::uint64_t{1} << 20;

struct Block {
    std::array<std::uint8_t, 32> digest{};
    std::uint64_t finite = 0;
    std::uint64_t tookMoreDigits = 0;
};

[[noreturn]] void fail(std::uint32_t bits, const std::string& text, const char* what)
{
    std::fprintf(stderr, "bits %08x written as \"%s\": %s\n", bits, text.c_str(), what);
    std::exit(1);
}

Block walkBlock(const Walk& walk, std::uint64_t first)
{
    Block block;
    Sha256 digest;
    std::string text;
    const std::uint64_t last = std::min(first + kBlockSize, walk.size());
    for (std::uint64_t i = first; i < last; ++i) {
        const std::uint32_t bits = walk[i];
        const float value = bitCast<float>(bits);
        const std::u16string written = measure::numberText(value);
        text.assign(written.begin(), written.end());
        text.push_back('\n');
        digest.add(text);
        text.pop_back();
        if (std::isfinite(value)) {
            ++block.finite;
            if (static_cast<float>(measure::readNumber(written).value) != value)
                fail(bits, text, "does not read back as the same value");
        }
#ifdef FILONAS_REFERENCE_TEXTS
        bool tookMoreDigits = false;
        if (referenceText(value, tookMoreDigits) != text)
            fail(
                bits, text, ("std::to_chars gives \"" + referenceText(value, tookMoreDigits) + "\"").c_str());
        block.tookMoreDigits += tookMoreDigits ? 1 : 0;
#endif
    }
    block.digest = digest.finish();
    return block;
}

} // namespace

int main(int argc, char** argv)
{
    std::uint64_t stride = 1;
    std::uint64_t part = 0;
    std::uint64_t parts = 1;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--stride") == 0)
            stride = std::max<std::uint64_t>(1, std::strtoull(argv[i + 1], nullptr, 10));
        else if (std::strcmp(argv[i], "--threads") == 0)
            threads = static_cast<unsigned>(std::max(1ul, std::strtoul(argv[i + 1], nullptr, 10)));
        else if (std::strcmp(argv[i], "--part") == 0) {
            char* slash = nullptr;
            part = std::strtoull(argv[i + 1], &slash, 10);
            parts = *slash == '/' ? std::strtoull(slash + 1, nullptr, 10) : 0;
            if (parts == 0 || part >= parts) {
                std::fprintf(stderr, "--part wants K/N with K < N\n");
                return 2;
            }
        }
    }
#ifdef __EMSCRIPTEN__
    threads = 1; // built without threads, as the page's module is
#endif

    Sha256 check;
    check.add("abc");
    if (hex(check.finish()) != "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad") {
        std::fprintf(stderr, "the digest is broken\n");
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    const Walk walk(stride);
    std::vector<Block> blocks((walk.size() + kBlockSize - 1) / kBlockSize);
    const std::size_t firstBlock = blocks.size() * part / parts;
    const std::size_t endBlock = blocks.size() * (part + 1) / parts;
    std::atomic<std::size_t> next{firstBlock};
    const auto work = [&] {
        for (std::size_t b = next++; b < endBlock; b = next++)
            blocks[b] = walkBlock(walk, b * kBlockSize);
    };
    if (threads == 1) {
        work();
    } else {
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back(work);
        for (std::thread& thread : pool)
            thread.join();
    }

    Sha256 all;
    std::uint64_t finite = 0;
    for (std::size_t b = firstBlock; b < endBlock; ++b) {
        const Block& block = blocks[b];
        all.add({reinterpret_cast<const char*>(block.digest.data()), block.digest.size()});
        finite += block.finite;
        if (parts > 1)
            std::printf("block %zu: %s\n", b, hex(block.digest).c_str());
    }
    if (parts > 1)
        std::printf("part %llu/%llu, finite, read back: %llu\n", static_cast<unsigned long long>(part),
            static_cast<unsigned long long>(parts), static_cast<unsigned long long>(finite));
    else
        std::printf("bit patterns: %llu\nfinite, read back: %llu\ntexts sha256: %s\n",
            static_cast<unsigned long long>(walk.size()), static_cast<unsigned long long>(finite),
            hex(all.finish()).c_str());

    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "%.1f s, %u thread(s)", seconds.count(), threads);
#ifdef FILONAS_REFERENCE_TEXTS
    std::uint64_t tookMoreDigits = 0;
    for (std::size_t b = firstBlock; b < endBlock; ++b)
        tookMoreDigits += blocks[b].tookMoreDigits;
    std::fprintf(stderr, "; every text as std::to_chars gives it; %llu took more than the shortest digits",
        static_cast<unsigned long long>(tookMoreDigits));
#endif
    std::fprintf(stderr, "\n");
    return 0;
}
