// Password hashing and verification of zenka_user.
#include "core/login/Passwords.h"

#include <gtest/gtest.h>

namespace zenka {
namespace {

// A password is matched exactly: a capital, an empty text or a missing accent makes it another
// one, and accented letters survive the hashing.
TEST(PasswordsTest, HashVerifiesOnlyTheSamePassword)
{
    const QString hash = hashPassword("pexor");
    ASSERT_TRUE(isPasswordHash(hash)) << hash.toStdString();
    EXPECT_LE(hash.size(), 255) << "fits zenka_user.jelszo";
    EXPECT_TRUE(verifyPassword("pexor", hash));
    EXPECT_FALSE(verifyPassword("Pexor", hash));
    EXPECT_FALSE(verifyPassword("", hash));
    EXPECT_NE(hashPassword("pexor"), hash) << "each hash has its own salt";

    const QString accented = hashPassword("árvíztűrő");
    EXPECT_TRUE(verifyPassword("árvíztűrő", accented));
    EXPECT_FALSE(verifyPassword("arvizturo", accented));
}

// A stored value that is not recognised as a hash is compared as text, letter case and trailing
// blank included.
TEST(PasswordsTest, PlainStoredValueIsComparedDirectly)
{
    EXPECT_FALSE(isPasswordHash("pexor"));
    EXPECT_FALSE(isPasswordHash("$argon2i$v=19$m=4096,t=3,p=1$abc$def")) << "only our own form counts as a hash";
    EXPECT_TRUE(verifyPassword("pexor", "pexor"));
    EXPECT_FALSE(verifyPassword("pexor", "PEXOR"));
    EXPECT_FALSE(verifyPassword("pexor", "pexor "));
    // A damaged hash verifies nothing, not even its own text.
    const QString broken = "$argon2id$v=19$broken";
    // The text begins like a real hash, and both arguments are equal, so falling back to the plain
    // comparison would let it in.
    EXPECT_FALSE(verifyPassword(broken, broken));
}

} // namespace
} // namespace zenka
