// Our amount type against raw GMP on the same numbers: add, subtract, compare, the rounded multiply and
// the amount text, on amounts of about 10^3, 10^30 and 10^300. After the usual output a table gives the
// ratio ours / raw for each pair (below 1 means ours is faster), from the fastest of the repetitions
// so that a busy machine disturbs it less; the console shows the median of each.

#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/big_integer.h"
#include "core/big_integer_utils.h"

namespace {

using torvane::BigInteger;
using torvane::BigIntegerUtils;

constexpr int Exponents[] = {3, 30, 300};
constexpr double Factor = 1.15;

struct Inputs {
  BigInteger a;
  BigInteger b;
  mpz_class rawA;
  mpz_class rawB;
};

// a is a little above 10^e and b about a seventh of it; both sides get the very same numbers.
Inputs MakeInputs(int exponent) {
  Inputs in;
  const BigInteger power = BigInteger::Pow(10, exponent);
  in.a = power + BigInteger::Pow(7, exponent / 2) + 1;
  in.b = in.a / 7 + 3;
  in.rawA.set_str(in.a.ToString(), 10);
  in.rawB.set_str(in.b.ToString(), 10);
  return in;
}

void OursAdd(benchmark::State& state, Inputs in) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(in.a);
    benchmark::DoNotOptimize(in.b);
    BigInteger c = in.a + in.b;
    benchmark::DoNotOptimize(c);
  }
}
void RawAdd(benchmark::State& state, Inputs in) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(in.rawA);
    benchmark::DoNotOptimize(in.rawB);
    mpz_class c = in.rawA + in.rawB;
    benchmark::DoNotOptimize(c);
  }
}

void OursSubtract(benchmark::State& state, Inputs in) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(in.a);
    benchmark::DoNotOptimize(in.b);
    BigInteger c = in.a - in.b;
    benchmark::DoNotOptimize(c);
  }
}
void RawSubtract(benchmark::State& state, Inputs in) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(in.rawA);
    benchmark::DoNotOptimize(in.rawB);
    mpz_class c = in.rawA - in.rawB;
    benchmark::DoNotOptimize(c);
  }
}

void OursCompare(benchmark::State& state, Inputs in) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(in.a);
    benchmark::DoNotOptimize(in.b);
    bool less = in.a < in.b;
    benchmark::DoNotOptimize(less);
  }
}
void RawCompare(benchmark::State& state, Inputs in) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(in.rawA);
    benchmark::DoNotOptimize(in.rawB);
    bool less = in.rawA < in.rawB;
    benchmark::DoNotOptimize(less);
  }
}

void OursMultiply(benchmark::State& state, Inputs in) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(in.a);
    BigInteger c = BigIntegerUtils::multiply(in.a, Factor);
    benchmark::DoNotOptimize(c);
  }
}
// The same fixed-point steps written directly against GMP.
void RawMultiply(benchmark::State& state, Inputs in) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(in.rawA);
    mpz_class scaled;
    mpz_set_d(scaled.get_mpz_t(), Factor * 0x1p52);
    mpz_class product = in.rawA * scaled;
    mpz_fdiv_q_2exp(product.get_mpz_t(), product.get_mpz_t(), 51);
    if (mpz_odd_p(product.get_mpz_t())) product += sgn(product);
    mpz_fdiv_q_2exp(product.get_mpz_t(), product.get_mpz_t(), 1);
    benchmark::DoNotOptimize(product);
  }
}

void OursText(benchmark::State& state, Inputs in) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(in.a);
    std::string text = BigIntegerUtils::bigIntegerToString(in.a);
    benchmark::DoNotOptimize(text);
  }
}
// The full decimal conversion into a buffer made once, the cheapest form of it.
void RawText(benchmark::State& state, Inputs in) {
  std::vector<char> buffer(mpz_sizeinbase(in.rawA.get_mpz_t(), 10) + 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(in.rawA);
    mpz_get_str(buffer.data(), 10, in.rawA.get_mpz_t());
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
}

struct Pair {
  const char* operation;
  void (*ours)(benchmark::State&, Inputs);
  void (*raw)(benchmark::State&, Inputs);
  double target;  // the ratio ours / raw must stay below this; 0 when there is none
};

constexpr Pair Pairs[] = {
    {"add", OursAdd, RawAdd, 1.3},
    {"subtract", OursSubtract, RawSubtract, 0},
    {"compare", OursCompare, RawCompare, 1.3},
    {"multiply", OursMultiply, RawMultiply, 0},
    {"text", OursText, RawText, 0},
};

std::string Name(const char* operation, const char* side, int exponent) {
  return std::string(operation) + "/" + side + "/1e" + std::to_string(exponent);
}

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const auto [entry, added] = nanoseconds.try_emplace(run.benchmark_name(), run.GetAdjustedCPUTime());
      if (!added) entry->second = std::min(entry->second, run.GetAdjustedCPUTime());
    }
    // With repetitions only the median is shown; the table below uses the fastest run.
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.repetitions <= 1 || run.aggregate_name == "median") shown.push_back(run);
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }
  std::map<std::string, double> nanoseconds;
};

}  // namespace

int main(int argc, char** argv) {
  // Unless told otherwise: short repetitions in random order, so that ours and raw see the same load.
  std::vector<char*> arguments(argv, argv + argc);
  const bool repetitionsGiven = std::any_of(arguments.begin(), arguments.end(), [](const char* argument) {
    return std::string_view(argument).starts_with("--benchmark_repetitions");
  });
  std::string repetitions = "--benchmark_repetitions=10";
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  std::string minimumTime = "--benchmark_min_time=0.1";
  if (!repetitionsGiven) {
    arguments.insert(arguments.begin() + 1, {repetitions.data(), interleaving.data(), minimumTime.data()});
  }
  argc = static_cast<int>(arguments.size());
  argv = arguments.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  for (int exponent : Exponents) {
    const Inputs inputs = MakeInputs(exponent);
    for (const Pair& pair : Pairs) {
      benchmark::RegisterBenchmark(Name(pair.operation, "ours", exponent).c_str(), pair.ours, inputs);
      benchmark::RegisterBenchmark(Name(pair.operation, "raw", exponent).c_str(), pair.raw, inputs);
    }
  }
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n%-10s %-7s %12s %12s %8s  %s\n", "operation", "amount", "ours ns", "raw GMP ns", "ratio", "target");
  for (const Pair& pair : Pairs) {
    for (int exponent : Exponents) {
      const auto ours = reporter.nanoseconds.find(Name(pair.operation, "ours", exponent));
      const auto raw = reporter.nanoseconds.find(Name(pair.operation, "raw", exponent));
      if (ours == reporter.nanoseconds.end() || raw == reporter.nanoseconds.end()) continue;
      const double ratio = ours->second / raw->second;
      double target = pair.target;
      if (std::string(pair.operation) == "text" && exponent == 300) target = 1.0;  // must beat the full conversion
      std::string verdict;
      if (target > 0) verdict = (ratio < target ? "< " : "MISSED < ") + std::to_string(target).substr(0, 4);
      std::printf("%-10s 1e%-5d %12.1f %12.1f %8.3f  %s\n", pair.operation, exponent, ours->second, raw->second,
                  ratio, verdict.c_str());
    }
  }
  benchmark::Shutdown();
  return 0;
}
