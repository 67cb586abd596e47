/*
 * Runs short Lua sources against a single probe and checks what they did to it, or the error they
 * raised. The probe's reflected members are what the scripts can reach, and its notes collect the
 * words they send back. Signed sources are tested apart, without a scene or a script domain.
 */
#include "engine/io/crypto.h"
#include "engine/script/script_component.h"
#include "engine/script/signed_source.h"
#include "tests/support/engine_test.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class ScriptProbe : public Component {
 public:
  void Note(std::string word) { notes += word; }
  void Run(Action action) { action(); }

  std::string notes;
  Vec2 place{1, 2};
  Signal<int> onPing;

  REFLECTED(ScriptProbe)
};

class ScriptTest : public EngineTest {
 protected:
  ScriptTest() {
    // Scripts get the fixture's own probe by calling this name, so the test and the script look at
    // the same object.
    domain->Define("ScriptProbe", [this](auto) { return Owner(probe); });
  }
  void Run(const std::string& source) { domain->Load("local probe = ScriptProbe() " + source, "test"); }

  Ref<ScriptProbe> probe = Make<ScriptProbe>();
  std::shared_ptr<ScriptDomain> domain = ScriptDomain::Create();
};

}  // namespace

REFLECT(ScriptProbe, Component, notes, place, onPing, Note, Run)

TEST_F(ScriptTest, ReachesFieldsMethodsAndSignals) {
  // Lua counts from 1, so place[2] is the 2 of {1, 2} and the new place is (2, 7). The number that
  // the signal sends reaches Note as text.
  Run(R"(probe.place = {probe.place[2], 7}
         probe:Run(function() probe:Note(probe:Host():Name()) end)
         probe.onPing:Add(probe, function(number) probe:Note(number) end)
         assert(probe:GetComponent("ScriptProbe") == probe))");
  probe->onPing.Invoke(4);
  EXPECT_EQ(probe->place, Vec2(2, 7));
  EXPECT_EQ(probe->notes, "object4");
  // The script's handler goes with its domain, so the second ping adds no note.
  domain.reset();
  probe->onPing.Invoke(5);
  EXPECT_EQ(probe->notes, "object4");
}

TEST_F(ScriptTest, MistakesAndEscapesAreErrors) {
  Run("assert(not (io or os or require or package or debug or load or loadfile or dofile or getmetatable(probe)))");
  // These fail in different places: a field, an argument count, a table that contains itself and
  // would convert without end, an error passed back through a C++ call, and the parser.
  const std::pair<const char*, const char*> cases[] = {
      {"probe.missing = 1", "test:1: ScriptProbe has no field missing"},
      {"probe:Note()", "expected 1 arguments"},
      {"local t = {} t[1] = t probe.place = t", "too deeply"},
      {"probe:Run(function() error('inner') end)", "inner"},
      {"if", "test:1:"}};
  for (const auto& [source, message] : cases)
    EXPECT_THAT([&] { Run(source); }, ThrowsMessage<std::runtime_error>(HasSubstr(message)));
  // Precompiled Lua code starts with these bytes.
  EXPECT_THAT([&] { domain->Load("\x1bLua", "test"); }, ThrowsMessage<std::runtime_error>(HasSubstr("binary")));

  // Without "local" the name is global, so the later source can still find it after the object is
  // freed.
  Run("kept = probe");
  probe->Host()->Destroy();
  RunFrames();
  Run("assert(not kept:IsAlive() and not pcall(function() return kept.notes end))");
}

TEST_F(ScriptTest, AScriptComponentLivesLikeAnyOther) {
  // Ticker has no OnCreate of its own and takes the one from Base. Both "c" and "e" are noted
  // before AddComponent returns. The first update removes the component, so three frames give one
  // "u".
  Run(R"(local Base = class("Base")
         function Base:OnCreate() probe:Note("c") end
         local Ticker = class("Ticker", "Base")
         function Ticker:OnEnable() probe:Note("e") end
         function Ticker:Update() probe:Note("u") self.instance:Remove() end
         function Ticker:OnDestroy() probe:Note("d") end
         local added = probe:AddComponent("Ticker")
         assert(probe.notes == "ce" and probe:GetComponent("Ticker") == added))");
  RunFrames(3);
  EXPECT_EQ(probe->notes, "ceud");
}

TEST(SignedSourceTest, AnyChangeOrAnotherKeyIsRefused) {
  const std::string key(32, 'k'), publicKey = Crypto::PublicKeyOf(key);
  const std::string module = SignedSource::Sign(key, "print(1)");
  EXPECT_EQ(SignedSource::Open(publicKey, module), "print(1)");
  // One bit is changed in each byte in turn, so no part of the module may go unchecked.
  for (size_t i = 0; i < module.size(); ++i) {
    std::string altered = module;
    altered[i] ^= 1;
    EXPECT_FALSE(SignedSource::Open(publicKey, altered)) << i;
  }
  EXPECT_FALSE(SignedSource::Open(Crypto::PublicKeyOf(std::string(32, 'x')), module));
  EXPECT_FALSE(SignedSource::Open("", module));
}
