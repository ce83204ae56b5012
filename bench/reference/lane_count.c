// The machine's limit for counting one byte over a mapped file: compares 16 or 32 bytes at a
// time into 8-bit lanes, folded with psadbw before a lane can overflow.
//   lane_count FILE BYTE   prints the matches and the nanoseconds of the pass
#include <immintrin.h>
#include <stdio.h>
#include <stdlib.h>

#include "mapped_file.h"

// Only this function is built for AVX2, so main has to ask the processor before calling it.
__attribute__((target("avx2"))) static uint64_t count_avx2(const unsigned char* p, size_t n,
                                                          unsigned char byte) {
    const __m256i want = _mm256_set1_epi8((char)byte), zero = _mm256_setzero_si256();
    __m256i total = zero;
    size_t i = 0;
    while (i + 32 <= n) {
        __m256i lanes = zero;
        // A match compares as 0xFF, which is -1, so subtracting it adds one to its lane. At most
        // 255 rounds keep a lane within 255; a 256th match would wrap it to 0.
        for (int k = 0; k < 255 && i + 32 <= n; ++k, i += 32)
            lanes = _mm256_sub_epi8(
                lanes, _mm256_cmpeq_epi8(_mm256_loadu_si256((const __m256i*)(p + i)), want));
        // Sums each group of eight lanes into a 64-bit total, after which the lanes start again
        // from zero.
        total = _mm256_add_epi64(total, _mm256_sad_epu8(lanes, zero));
    }
    uint64_t sums[4];
    _mm256_storeu_si256((__m256i*)sums, total);
    uint64_t count = sums[0] + sums[1] + sums[2] + sums[3];
    // The last 0 to 31 bytes: of 100 bytes, three loads cover 96 and this loop takes 4.
    for (; i < n; ++i) count += p[i] == byte;
    return count;
}

// The same scheme with 16-byte loads: lanes are folded after at most 255 * 16 = 4080 bytes, and up
// to 15 bytes remain for the last loop.
static uint64_t count_sse2(const unsigned char* p, size_t n, unsigned char byte) {
    const __m128i want = _mm_set1_epi8((char)byte), zero = _mm_setzero_si128();
    __m128i total = zero;
    size_t i = 0;
    while (i + 16 <= n) {
        __m128i lanes = zero;
        for (int k = 0; k < 255 && i + 16 <= n; ++k, i += 16)
            lanes = _mm_sub_epi8(lanes,
                                 _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i*)(p + i)), want));
        total = _mm_add_epi64(total, _mm_sad_epu8(lanes, zero));
    }
    uint64_t sums[2];
    _mm_storeu_si128((__m128i*)sums, total);
    uint64_t count = sums[0] + sums[1];
    for (; i < n; ++i) count += p[i] == byte;
    return count;
}

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    size_t n = 0;
    const unsigned char* p = map_whole_file(argv[1], &n);
    if (p == NULL) return 1;
    const unsigned char byte = (unsigned char)argv[2][0];
    const int wide = __builtin_cpu_supports("avx2");
    uint64_t count = wide ? count_avx2(p, n, byte) : count_sse2(p, n, byte);  // warm
    const uint64_t start = nanoseconds();
    count = wide ? count_avx2(p, n, byte) : count_sse2(p, n, byte);
    printf("%llu %llu\n", (unsigned long long)count, (unsigned long long)(nanoseconds() - start));
    return 0;
}
