// Sign-in with an identity provider's ID token: the server verifies the token and binds one
// account to each subject.

#include <gtest/gtest.h>

#include <chrono>

#include "ServerFixture.h"
#include "TestIdentityProvider.h"
#include "online/Base64Url.h"

namespace {

// Whole seconds since the Unix epoch, the unit in which token times such as exp and nbf are
// written.
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Runs the record server with an identity provider configured, once for each storage backend. The
// provider makes its tokens locally and the server knows it only through the key file, so no
// sign-in page is involved.
class IdTokenSignInTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // A skip in the base class ends only the base's own SetUp, and control comes back here.
        // Without this check a server would be started for a test that isn't going to run.
        if (IsSkipped()) return;
        RecordServerOptions options;
        options.idToken = IdTokenSettings{TestIdentityProvider::kIssuer, TestIdentityProvider::kClientId,
                                          provider_.WriteJwks(keys_.Path() / "jwks.json").string()};
        Start(options);
    }
    httplib::Result SignIn(const std::string& idToken) {
        return Server().PostForm("/Account/IdToken", {{"IdToken", idToken}});
    }

    TestIdentityProvider provider_;
    TempFolder keys_;
};

TEST_P(IdTokenSignInTest, AValidTokenSignsItsSubjectIntoOneAccountEveryTime) {
    // A unique subject per run: the PostgreSQL database outlives the test.
    const std::string subject = "player-" + std::to_string(Now()) + "-" + std::to_string(std::rand());
    const httplib::Result first = SignIn(provider_.Sign(TestIdentityProvider::Claims(subject, Now())));
    // Checks that there was an answer at all before the arrow is used; without a connection the
    // result is empty.
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200) << first->body;
    const nlohmann::json firstAccount = nlohmann::json::parse(first->body);

    const httplib::Result again = SignIn(provider_.Sign(TestIdentityProvider::Claims(subject, Now())));
    ASSERT_EQ(again->status, 200) << again->body;
    const nlohmann::json sameAccount = nlohmann::json::parse(again->body);
    // The account is found again by its subject, while the session token is new for each sign-in.
    // The loop below then shows that the second sign-in didn't end the first session.
    EXPECT_EQ(sameAccount["id"], firstAccount["id"]);
    EXPECT_NE(sameAccount["token"], firstAccount["token"]);

    // Both tokens work for that account.
    for (const auto& account : {firstAccount, sameAccount}) {
        const std::string id = account["id"];
        EXPECT_EQ(Server().PostForm("/LoadPlayerData.php", {{"ID", id}}, account["token"])->status, 200);
    }
    const httplib::Result otherSubject =
        SignIn(provider_.Sign(TestIdentityProvider::Claims(subject + "-2", Now())));
    EXPECT_NE(nlohmann::json::parse(otherSubject->body)["id"], firstAccount["id"]);
}

TEST_P(IdTokenSignInTest, TokensThatProveNothingAreRefused) {
    const int64_t now = Now();
    // Changes exactly one claim of an otherwise valid set, so a refusal can be put down to that
    // claim. A null value removes the member: passing nullptr for "exp" gives a token without an
    // expiry, not one whose expiry is null.
    const auto claimsWith = [&](const char* member, nlohmann::json value) {
        nlohmann::json claims = TestIdentityProvider::Claims("someone", now);
        if (value.is_null()) {
            claims.erase(member);
        } else {
            claims[member] = value;
        }
        return claims;
    };
    TestIdentityProvider stranger;  // the right shape, the wrong key
    const std::string valid = provider_.Sign(TestIdentityProvider::Claims("someone", now));
    std::string tampered = valid;
    // Changes the fifth character of the claims part and leaves the signature as it was. Four
    // characters encode three bytes, so this one carries the upper six bits of the fourth byte.
    tampered[tampered.find('.') + 5] ^= 1;
    // Names a key the server knows but asks for no signature check. The token built from it ends
    // in a dot with an empty signature, and must not be accepted on its own word.
    const nlohmann::json unsignedHeader = {{"alg", "none"}, {"kid", TestIdentityProvider::kKeyId}};
    struct Case {
        const char* what;
        std::string token;
    };
    // The two cases about time lie a full hour from now, so neither depends on how quickly the
    // test runs or on a second's rounding.
    const Case cases[] = {
        {"another issuer", provider_.Sign(claimsWith("iss", "https://evil.example"))},
        {"another audience", provider_.Sign(claimsWith("aud", "someone-elses-client"))},
        {"audience list without us", provider_.Sign(claimsWith("aud", nlohmann::json::array({"a", "b"})))},
        {"expired", provider_.Sign(claimsWith("exp", now - 3600))},
        {"no expiry", provider_.Sign(claimsWith("exp", nullptr))},
        {"not valid yet", provider_.Sign(claimsWith("nbf", now + 3600))},
        {"no subject", provider_.Sign(claimsWith("sub", nullptr))},
        {"signed by another key", stranger.Sign(TestIdentityProvider::Claims("someone", now))},
        {"claims changed after signing", tampered},
        {"unsigned", Base64UrlEncode(unsignedHeader.dump()) + "." +
                         Base64UrlEncode(TestIdentityProvider::Claims("someone", now).dump()) + "."},
        {"unknown key id", provider_.Sign(TestIdentityProvider::Claims("someone", now),
                                          {{"alg", "RS256"}, {"kid", "other-key"}})},
        {"not a token", "hello"},
    };
    for (const Case& bad : cases) {
        const httplib::Result result = SignIn(bad.token);
        ASSERT_TRUE(result) << bad.what;
        // One status for all of these, whichever check fails. Leaving out the form field is a
        // different matter and gives 400 below.
        EXPECT_EQ(result->status, 401) << bad.what << ": " << result->body;
    }
    EXPECT_EQ(Server().PostForm("/Account/IdToken", {})->status, 400);
}

// Instantiates each test of the fixture for both backends and puts the backend's name into the
// test's name, so a failure shows which storage it concerns.
INSTANTIATE_TEST_SUITE_P(Backends, IdTokenSignInTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

// With default options no provider is set, and the address must behave as if it didn't exist: 404
// rather than the 401 of a refused token.
TEST(IdTokenSignInWithoutProvider, IsNotOffered) {
    TempFolder folder;
    RunningServer server("sqlite:" + (folder.Path() / "records.db").string());
    EXPECT_EQ(server.PostForm("/Account/IdToken", {{"IdToken", "x"}})->status, 404);
}

}  // namespace
