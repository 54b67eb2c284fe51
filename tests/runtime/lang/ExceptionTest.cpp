/*
 * Checks the runtime's Java-style exceptions when thrown as C++ exceptions. It covers their text
 * and message, which handler catches each class, type-ID casts along the class family, and
 * reference counting of a caught exception. It also checks the abort on an uncaught exception and
 * that registered type identifiers do not clash.
 */
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/lang/NumberFormatException.h"
#include "java/lang/StringIndexOutOfBoundsException.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <thread>

using namespace java::lang;

TEST(Exceptions, TextIsEmptyOrColonAndMessage)
{
    // With no message, toString() is empty rather than a class name. With a message it is ":"
    // followed by the message, with no class name in front.
    EXPECT_EQ(Exception().toString()->length(), 0);
    EXPECT_FALSE(Exception().getMessage());
    JavaPtr<String> abc = jstr("abc");
    Exception e(abc);
    EXPECT_STREQ(e.toString()->val(), ":abc");
    // getMessage() hands back the very String passed in, compared by pointer.
    EXPECT_EQ(e.getMessage().get(), abc.get());
    EXPECT_EQ(Exception(nullptr).toString()->length(), 0);
    EXPECT_STREQ(ArrayIndexOutOfBoundsException(7).getMessage()->val(), "Index = 7");
    EXPECT_STREQ(StringIndexOutOfBoundsException(-1).getMessage()->val(), "Index = -1");
    EXPECT_STREQ(NumberFormatException().getClassTypeName(), "java.lang.NumberFormatException");
}

TEST(Exceptions, HandlersCatchByClass)
{
    // Returns the number of the first clause that matches, so clause order decides the answer. 0
    // means the thrower returned without throwing.
    auto caughtAs = [](auto thrower) {
        try {
            thrower();
        } catch (StringIndexOutOfBoundsException&) {
            return 1;
        } catch (IllegalArgumentException&) {
            return 2;
        } catch (Exception&) {
            return 3;
        }
        return 0;
    };
    // NumberFormatException reaches clause 2 through IllegalArgumentException.
    // IndexOutOfBoundsException matches neither of the first two clauses, so it falls to the
    // Exception clause and gives 3.
    EXPECT_EQ(caughtAs([] { throw NumberFormatException(); }), 2);
    EXPECT_EQ(caughtAs([] { throw IndexOutOfBoundsException(); }), 3);
    EXPECT_EQ(caughtAs([] { throw StringIndexOutOfBoundsException(); }), 1);
}

TEST(Exceptions, CastsFollowTheFamily)
{
    ArrayIndexOutOfBoundsException e;
    for (int id : { IndexOutOfBoundsException::TOLVclassTypeID, RuntimeException::TOLVclassTypeID,
             Exception::TOLVclassTypeID, Throwable::TOLVclassTypeID, Object::TOLVclassTypeID, Smart::TOLVclassTypeID })
        EXPECT_NE(e.castAsTypeID(id), nullptr);
    // A sibling class in the same family gives null.
    EXPECT_EQ(e.castAsTypeID(StringIndexOutOfBoundsException::TOLVclassTypeID), nullptr);
}

TEST(Exceptions, AHandlerHoldingTheCaughtExceptionDoesNotDeleteIt)
{
    JavaPtr<String> msg = jstr("m");
    int before = msg->refCount.load();
    try {
        throw Exception(msg);
    } catch (Exception& e) {
        {
            // Wrapping the caught object in pointers and dropping them must leave its count at one
            // or more, so it is not deleted while the handler still uses it.
            JavaPtr<Exception> held(&e);
            JavaPtr<Object> widened = held;
        }
        EXPECT_EQ(e.getMessage().get(), msg.get());
        EXPECT_GE(e.refCount.load(), 1);
    }
    // Once the handler ends, the message's count is back to its value from before the throw.
    EXPECT_EQ(msg->refCount.load(), before);
}

TEST(Exceptions, UncaughtExceptionNamesItselfAndAborts)
{
    // The throw escapes a std::thread body. The child process must die with a message naming the
    // class.
    EXPECT_DEATH(
        {
            std::thread t([] { throw NumberFormatException(); });
            t.join();
        },
        "uncaught java.lang.NumberFormatException on thread");
}

TEST(TypeIds, EveryIdentifierOfTheBuildIsUnique)
{
    int n = 0;
    const tolv::TypeIdEntry* entries = tolv::registeredTypeIds(&n);
    ASSERT_GT(n, 10);
    std::map<int32_t, std::string> seen;
    for (int i = 0; i < n; ++i) {
        // An identifier may appear twice only under the same name.
        auto [it, fresh] = seen.emplace(entries[i].id, entries[i].name);
        if (!fresh) {
            EXPECT_EQ(it->second, entries[i].name) << "identifier clash";
        }
        // No registered identifier may fall in the range 1 to 13.
        EXPECT_FALSE(entries[i].id >= 1 && entries[i].id <= 13) << entries[i].name;
    }
}
