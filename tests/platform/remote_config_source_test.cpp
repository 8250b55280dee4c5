/*
 * Drives RemoteConfigSource through its two steps, fetch and then activate, against loopback
 * servers and local files. FetchFrom puts the address into the settings, waits for the worker and
 * steps one frame so that the completion runs; ActivateNow does the same for activation. The tests
 * then read GetAll to see which values are in force. Settings and the engine are shared static
 * state, so the order of setting, fetching and stepping matters.
 */
#include "platform/remote_config_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/wall_clock.h"
#include "platform/loopback_http_server.h"
#include "platform/settings.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

using Values = RemoteConfigSource::Values;

// Settings outlive a single test, so they are cleared on both sides: an address, timeout or
// authority file left by one test would steer the next.
class RemoteConfigSourceTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Settings::Clear();
  }
  void TearDown() override {
    Settings::Clear();
    EngineTest::TearDown();
  }

  // Fetches from url and runs the completion; returns the status.
  RemoteConfigFetchStatus FetchFrom(RemoteConfigSource& source, const std::string& url) {
    Settings::SetString("remote_config_url", url);
    bool done = false;
    source.Fetch([&] { done = true; });
    EXPECT_EQ(source.LastFetchStatus(), RemoteConfigFetchStatus::Pending);
    // Once the worker has ended, a single step is enough to deliver the completion, so the helper
    // needs no sleeping or polling.
    source.WaitForWorker();
    EXPECT_FALSE(done) << "completions run on the main thread, at the next frame";
    Engine::Step(1.0 / 60);
    EXPECT_TRUE(done);
    return source.LastFetchStatus();
  }

  std::optional<bool> ActivateNow(RemoteConfigSource& source) {
    // Stays empty if the completion never runs, which equals neither true nor false, so a lost
    // callback fails the callers that compare the result.
    std::optional<bool> activated;
    source.Activate([&](bool result) { activated = result; });
    Engine::Step(1.0 / 60);
    return activated;
  }

  std::string WriteFile(const std::string& name, const std::string& content) {
    std::string path = TempDir() + "/" + name;
    std::ofstream(path) << content;
    return path;
  }
};

TEST_F(RemoteConfigSourceTest, FetchedValuesBecomeActiveOverTheDefaultsOnlyWhenActivated) {
  testing::LoopbackHttpServer server;
  server.Serve("/config", R"({"a": 5, "b": "x"})");
  // The clock is set by hand and never moved here, so the fetch time can be compared exactly.
  ManualWallClock clock(1700000000);
  RemoteConfigSource source;
  EXPECT_EQ(source.LastFetchStatus(), RemoteConfigFetchStatus::NoFetchYet);

  bool defaultsGiven = false;
  // Key a is in both sets, c only in the defaults and b only in the fetched file, so the merged
  // result shows where each value came from.
  source.SetDefaults({{"a", RemoteConfigValue::Integer(1)}, {"c", RemoteConfigValue::Boolean(true)}},
                     [&] { defaultsGiven = true; });
  Engine::Step(1.0 / 60);
  EXPECT_TRUE(defaultsGiven);

  ASSERT_EQ(FetchFrom(source, server.Url("/config")), RemoteConfigFetchStatus::Success);
  EXPECT_EQ(server.Hits("/config"), 1);
  EXPECT_EQ(source.LastFetchTime(), clock.Now());
  EXPECT_EQ(source.GetAll().at("a").AsLong(), 1) << "fetched but not yet active";

  EXPECT_EQ(ActivateNow(source), true);
  Values all = source.GetAll();
  // The union of both sets: a is 5 from the fetch, b comes from the fetch and c is still the
  // default.
  EXPECT_EQ(all.size(), 3u);
  EXPECT_EQ(all.at("a").AsLong(), 5);
  EXPECT_EQ(all.at("b").AsString(), "x");
  EXPECT_EQ(all.at("c").AsBool(), true);

  EXPECT_EQ(ActivateNow(source), false) << "nothing new to activate";
  EXPECT_EQ(source.GetAll().at("a").AsLong(), 5);
}

TEST_F(RemoteConfigSourceTest, FailuresBecomeAStatusAndKeepTheActiveValues) {
  testing::LoopbackHttpServer server;
  server.Serve("/bad-json", R"({"a": 5,)");
  server.Serve("/not-object", "[1, 2]");
  server.Serve("/error", R"({"a": 5})", 500);
  // 2 << 20 is 2 MiB of spaces before an empty object. That is valid JSON, so only the size limit
  // can refuse it.
  server.Serve("/huge", std::string(2 << 20, ' ') + "{}");
  server.ServeSlowly("/slow", R"({"a": 5})");
  // Keeps the wait for the slow route to about a tenth of a second; the setting holds for the
  // other cases as well.
  Settings::SetDouble("remote_config_timeout_seconds", 0.1);

  struct Case {
    std::string Url;
    std::string Reason;
  };
  const Case cases[] = {
      {server.Url("/bad-json"), "not valid JSON"},
      {server.Url("/not-object"), "not a JSON object"},
      {server.Url("/error"), "HTTP status 500"},
      {server.Url("/missing"), "HTTP status 404"},
      {server.Url("/huge"), "larger than"},
      {server.Url("/slow"), "timed out"},
      {"file://" + TempDir() + "/absent.json", "file"},
      {"ftp://127.0.0.1/config.json", "not an https://, http:// or file:// address"},
      {"", "not an https://"},
  };
  RemoteConfigSource source;
  // The error route carries a well-formed a of 5, so a default of 1 shows whether a refused body
  // slipped through.
  source.SetDefaults({{"a", RemoteConfigValue::Integer(1)}}, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Url);
    // A fresh capture per case, so the count of one warning below belongs to this fetch alone.
    LogCapture log;
    EXPECT_EQ(FetchFrom(source, c.Url), RemoteConfigFetchStatus::Failure);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_NE(log.Entries()[0].Text.find(c.Reason), std::string::npos) << log.Entries()[0].Text;
    EXPECT_EQ(ActivateNow(source), false);
    EXPECT_EQ(source.GetAll().at("a").AsLong(), 1);
  }
}

TEST_F(RemoteConfigSourceTest, ReadsFileAddressesAndTheBundledConfigurationByDefault) {
  RemoteConfigSource source;
  EXPECT_EQ(FetchFrom(source, RemoteConfigSource::DefaultAddress()), RemoteConfigFetchStatus::Success);
  ActivateNow(source);
  // This count and the version below mirror the bundled file and have to change along with it.
  EXPECT_EQ(source.GetAll().size(), 44u);
  EXPECT_EQ(source.GetAll().at("android_latest_version").AsString(), "1.11.2");

  // With no setting the bundled file is the address.
  Settings::Clear();
  RemoteConfigSource fresh;
  fresh.Fetch(nullptr);
  fresh.WaitForWorker();
  Engine::Step(1.0 / 60);
  EXPECT_EQ(fresh.LastFetchStatus(), RemoteConfigFetchStatus::Success);

  // A path with a space has to be written as a URL: "%20".
  std::string path = WriteFile("with space.json", R"({"k": "v"})");
  std::string url = "file://" + TempDir() + "/with%20space.json";
  ASSERT_EQ(FetchFrom(source, url), RemoteConfigFetchStatus::Success);
  ActivateNow(source);
  EXPECT_EQ(source.GetAll().at("k").AsString(), "v");
}

TEST_F(RemoteConfigSourceTest, HttpsIsVerifiedAndTrustsACustomAuthorityOnlyThroughTheSetting) {
  testing::TestCertificate certificate = testing::MakeLoopbackCertificate(TempDir());
  testing::LoopbackHttpServer secure(&certificate);
  secure.Serve("/config", R"({"a": 5})");
  testing::LoopbackHttpServer plain;
  plain.Serve("/config", R"({"a": 5})");
  RemoteConfigSource source;

  {
    LogCapture log;
    EXPECT_EQ(FetchFrom(source, secure.Url("/config")), RemoteConfigFetchStatus::Failure)
        << "a self-signed server is not trusted without the setting";
    EXPECT_TRUE(log.ContainsSubstring("certificate"));
  }
  // Swaps the leading "http" for "https" and keeps the port, so the client starts a TLS handshake
  // with a server that speaks only plain HTTP.
  std::string plainAsHttps = plain.Url("/config").replace(0, 4, "https");
  EXPECT_EQ(FetchFrom(source, plainAsHttps), RemoteConfigFetchStatus::Failure) << "no fallback to plain text";
  EXPECT_EQ(ActivateNow(source), false);

  // Set after the source was built and has already fetched, so the authority file has to take
  // effect on the next fetch, not just at construction.
  Settings::SetString("remote_config_ca_file", certificate.CertificatePath);
  ASSERT_EQ(FetchFrom(source, secure.Url("/config")), RemoteConfigFetchStatus::Success);
  ActivateNow(source);
  EXPECT_EQ(source.GetAll().at("a").AsLong(), 5);
}

TEST_F(RemoteConfigSourceTest, ValuesReadAsTheTypesTheirTextAndJsonAllow) {
  // 4294967301 is 2^32 + 5 and would read as 5 if cut to 32 bits. 18446744073709551615 is 2^64 -
  // 1, too large for a signed 64-bit integer, so only the double reading remains.
  std::string path = WriteFile("values.json", R"({
    "int": 4294967301, "negative": -5, "beyondLong": 18446744073709551615, "fraction": 2.5,
    "intText": "300", "fractionText": "0.25", "boolText": "true", "bool": false, "version": "1.11.2",
    "infText": "inf", "hugeText": "99999999999999999999", "null": null, "array": [1], "empty": ""})");
  RemoteConfigSource source;
  ASSERT_EQ(FetchFrom(source, "file://" + path), RemoteConfigFetchStatus::Success);
  ActivateNow(source);
  Values all = source.GetAll();

  // An empty optional means that the accessor must give no value, not a zero or an empty string.
  struct Case {
    const char* Key;
    std::optional<std::string> Text;
    std::optional<bool> Bool;
    std::optional<int64_t> Long;
    std::optional<double> Double;
  };
  // JSON numbers do not read as text, but text may read as a number or bool: "300" gives both 300
  // and 300.0, "0.25" only a double, and twenty nines overflow the integer and leave 1e20. "inf"
  // stays plain text.
  const Case cases[] = {
      {"int", {}, {}, 4294967301, 4294967301.0},
      {"negative", {}, {}, -5, -5.0},
      {"beyondLong", {}, {}, {}, 18446744073709551615.0},
      {"fraction", {}, {}, {}, 2.5},
      {"intText", "300", {}, 300, 300.0},
      {"fractionText", "0.25", {}, {}, 0.25},
      {"boolText", "true", true, {}, {}},
      {"bool", {}, false, {}, {}},
      {"version", "1.11.2", {}, {}, {}},
      {"infText", "inf", {}, {}, {}},
      {"hugeText", "99999999999999999999", {}, {}, 1e20},
      {"null", {}, {}, {}, {}},
      {"array", {}, {}, {}, {}},
      {"empty", "", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    const RemoteConfigValue& value = all.at(c.Key);
    EXPECT_EQ(value.AsString(), c.Text);
    EXPECT_EQ(value.AsBool(), c.Bool);
    EXPECT_EQ(value.AsLong(), c.Long);
    EXPECT_EQ(value.AsDouble(), c.Double);
  }

  // Server text is escaped and cut before it reaches a log line.
  EXPECT_EQ(RemoteConfigValue::Text("a\nb\x1b").Describe(), "\"a\\nb\\u001b\"");
  // 500 characters come out as 51 in total, including whatever Describe puts around the text.
  EXPECT_EQ(RemoteConfigValue::Text(std::string(500, 'x')).Describe().size(), 51u);
}

TEST_F(RemoteConfigSourceTest, ASourceDestroyedWithAFetchInFlightEndsItAndDropsItsCompletion) {
  // Declared outside the inner block so that the server outlives the source; its answer is still
  // held back when the source is destroyed.
  testing::LoopbackHttpServer server;
  server.ServeSlowly("/slow", R"({"a": 5})");
  Settings::SetString("remote_config_url", server.Url("/slow"));
  // Far beyond the test's own time limit: only the cancellation lets the worker end.
  Settings::SetDouble("remote_config_timeout_seconds", 3600);
  // Lives longer than the source because the completion refers to it.
  bool done = false;
  {
    RemoteConfigSource source;
    source.Fetch([&] { done = true; });
  }
  // Stepping frames gives a completion that was wrongly left in the queue the chance to run and be
  // noticed.
  Engine::RunFrames(2);
  EXPECT_FALSE(done);
}

}  // namespace
}  // namespace torvane
