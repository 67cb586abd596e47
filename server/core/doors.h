#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "server/core/calendar.h"

/// Every resource that a request can hold or grow, what a stranger, a guest and a signed-in user may each hold of it,
/// and what makes way when it is full: the table of docs/server.md, «The doors», of which each front and domain reads
/// its rows from here. A guest, whose account names no person, holds no more of a share that protects signed-in users
/// than a stranger does. The caps of connections and sockets, which the descriptors decide, are `DoorCaps`
/// (`transport/descriptors.h`); an upload's bytes of the day, and the certificates' lookups, are their domains' own.
namespace server::doors {

// HTTP connections: a connection's place is what it has done with it.
/// A head, with a small body, must arrive whole within this time of the connection's first byte, however it trickles;
/// an app sends it in one piece.
inline constexpr auto kLongestHeadTime = std::chrono::seconds(10);
inline constexpr uint32_t kMostHeadBytes = 32 << 10;
/// A body this small is read for anyone who asks, as a head is; the gate's forms are of this size.
inline constexpr size_t kMostSmallBody = 16 << 10;
/// A body longer than a small one, or an answer, moves at least this fast over each window, the first one included:
/// a phone on a poor line sends or reads 100 KB a second.
inline constexpr size_t kLeastBytesASecond = 16 << 10;
/// A longer body must arrive whole within a head's time and the time that its bytes take at the same pace, which
/// each window holds it to already: a picture of 9.7 MB sent at 100 KB a second takes 97 s of the 630 that it is
/// given. At twice the pace, a line of 25 KB a second was cut after 7.6 MB of such a picture.
inline constexpr size_t kLeastWholeBodyPace = kLeastBytesASecond;
inline constexpr auto kRateWindow = std::chrono::seconds(4);
/// A kept connection may wait this long for its next request.
inline constexpr auto kLongestIdle = std::chrono::seconds(15);
/// A body that has moved nothing for this long, or a page's answer that has not been read for as long, is slow, and a
/// kept connection as long without a request is idle: beyond its address's share or the server's, the slow and the
/// idle make way for a newcomer. An app sends its next request within this time, or waits for longer.
inline constexpr auto kPromptness = std::chrono::seconds(1);
/// A head that has come in part and then stalled for this long makes way as well: an app sends its head in one piece.
inline constexpr auto kStalledHead = std::chrono::milliseconds(100);
/// A connection that has sent nothing for this long makes way as well: an app sends its request as it connects.
inline constexpr auto kSilence = std::chrono::milliseconds(500);
/// A signed-in user's idle kept connection makes way only once no stranger's or guest's could for this long, which a
/// stranger's newest connection takes at most to become one that may.
inline constexpr auto kSignedInPatience = kSilence;

// Bodies being read, by who sends them.
/// The gate's body, when its envelope's token names a user; any other is a small body, as every request that needs no
/// login is. The token is found in the body's first kilobyte, which is read as a small body is.
inline constexpr size_t kMaxGateBody = 2 << 20, kTokenPrefix = 1 << 10;
/// The bytes that the bodies being read may announce. Those sent with credentials checked before the body is read:
/// together, of one client address and of one token's; an address and a token each hold one of the largest that a
/// route takes, a book of 16 MB sent from a computer. Guests' have a share of their own beside the signed-in users',
/// and so do strangers', so that neither ever holds what signed-in users need: the routes that need no credentials
/// take 64 KB at most.
inline constexpr size_t kMostBodyBytes = 48 << 20, kMostBodyBytesPerClient = 16 << 20,
                        kMostBodyBytesPerToken = 16 << 20;
inline constexpr size_t kMostGuestsBodyBytes = 24 << 20;
inline constexpr size_t kMostStrangersBodyBytes = 4 << 20, kMostStrangersBodyBytesPerClient = 512 << 10;

// The apps' sockets.
inline constexpr uint32_t kMaxFrame = 1 << 20;
/// Before a frame has named its user, a socket sends only small ones, as the sign-in's.
inline constexpr uint32_t kMaxSmallFrame = 16 << 10;
/// A frame's body is read as it arrives, and what a long one announces is set aside, so that these bound what is
/// being read.
inline constexpr size_t kMostFrameBytesPerClient = 8 << 20, kMostFrameBytes = 32 << 20;
/// An app names its user in its first frame and sends a heartbeat every ten seconds.
inline constexpr Time kTimeToSignIn = 30 * kSecond;
inline constexpr Time kLongestSilence = kMinute;
/// An app keeps one socket, and one more while it reconnects; a family may share an account between two phones. A
/// guest's app is on one phone.
inline constexpr size_t kMostSocketsPerUser = 4, kMostSocketsPerGuest = 2;
/// Guests' sockets hold at most this part of all, so that signed-in users keep the rest.
inline constexpr size_t kGuestsPart = 2;

// Phone codes and the tries at them.
inline constexpr Time kCodeLifetime = 5 * kMinute;
inline constexpr int kTries = 5;
/// The app offers to send again after a minute; a phone gets a few codes an hour on each client, and a client a few
/// phones' worth. A phone's own limit is only a stop for the messages' cost, which strangers reach together: past it,
/// a client still gets its first code of the hour for the phone, as its owner on an address new to him does, and an
/// address from which the phone's account has signed in is not bound by it at all. A code that signs in costs
/// nothing, so these count only what strangers are sent; a class of pupils behind its school's one address may all
/// ask at the same minute.
///
/// A client's own bound, over the phones that have not signed in there, grows by one for each phone that has (its
/// crowd, kept across restarts), up to a school's thousand apps: an address where no one signs in is sent 50 codes an
/// hour that sign in nowhere, while one pupil behind his school's address who asks codes for made-up phones must
/// spend as many messages as his school has pupils before a classmate new to the address, or new to the app, goes
/// without. Whoever asks for a phone cannot be told apart by the request, which carries no more than the number: a
/// bound on phones that the phone's account alone would pass (a registered phone's first code of the hour past the
/// client's bound) would tell each asker past it whether a number is registered, a thousand an hour against the 30
/// questions about phones, and is not taken.
inline constexpr Time kResendInterval = kMinute;
inline constexpr int kCodesPerPhoneOnClientHour = 5;
inline constexpr int kCodesPerPhoneHour = 20;
inline constexpr int kCodesPerClientHour = 50, kMostCodesPerCrowdedClientHour = 1'000;
/// The addresses remembered for each phone, the latest that it signed in from.
inline constexpr int kOwnersAddresses = 4;
/// Wrong guesses are counted per phone on each client, whichever code they were meant for, so that asking for a new
/// code does not buy new tries. Past this many in an hour, the phone takes no guess from that client until the oldest
/// of them is an hour old, while its owner on another client still signs in. A code is only ever spent on the client
/// that asked for it, and takes a few tries at most, so no number of clients makes guessing worth its while. Past a
/// client's own bound, over all the phones it guesses for, each code of a phone whose owner has not signed in there
/// takes only its first guess: a pupil who guesses wrong leaves his school's known phones their codes, and a pupil new
/// to the school, who types his code as it came, still signs in.
inline constexpr int kWrongGuessesPerPhoneHour = 10;
inline constexpr int kWrongGuessesPerClientHour = 30;

// Passwords, and questions about phones.
/// Wrong passwords, and questions about phones, per account or phone and per client address in an hour. Every
/// refused password has cost the stretching of one, which all other requests wait for. Wrong passwords are counted
/// per phone on each client; the bounds of a phone over all clients, and of a client over all phones, bind only
/// where the phone's owner has not signed in, so that strangers elsewhere, or a pupil behind his school's address,
/// lock no owner out.
inline constexpr int kWrongPasswordsPerPhoneOnClientHour = 10;
inline constexpr int kWrongPasswordsPerPhoneHour = 30;
inline constexpr int kWrongPasswordsPerClientHour = 30;
inline constexpr int kPhoneQuestionsPerUserHour = 10;
inline constexpr int kPhoneQuestionsPerClientHour = 30;

// Accounts made.
/// Accounts cost a few kilobytes each, a guest's too, which nothing else bounds. An address may make so many in an
/// hour and in a day: a school's thousand apps launched for the first time within the hour, and again as many.
inline constexpr int kNewAccountsPerClientHour = 1'200, kNewAccountsPerClientDay = 2'400;

// What an account stores.
/// Books sent from a computer wait for the app to fetch them: so many, and so many bytes, of an account; and they
/// count in the address's bytes of the day, as uploaded pictures do. A student sends a few books at a time.
inline constexpr int kMostWaitingBooks = 20;
inline constexpr int64_t kMostWaitingBytes = 64 << 20;
/// As the app imports from the phone.
inline constexpr size_t kLargestBook = 16 << 20;
/// A file's path on a phone, and the books on record of an account's: a phone's paths are a few hundred bytes, and a
/// reader's shelf of own books some hundreds.
inline constexpr size_t kLongestPath = 1024;
inline constexpr int64_t kMostImports = 5000;
inline constexpr size_t kLongestPageInBytes = 16 * 1024;
/// A title is the text of the marked page; an account's marks are bounded in count and in their titles' bytes, far
/// beyond what a reader marks in years.
inline constexpr int64_t kMostMarks = 2000, kMostTitleBytes = 4 << 20;

/// Whatever a request stores, in any table of any domain, counts by what it grows the file by in what its account
/// and its address may store in a day; pictures and books sent from a computer count in their own quotas instead. The
/// values that a call of the games' and readings' tests writes come to 1.3 KB at most, but for a bookmark's or an
/// error report's page of 16 KB: a pupil's busy day of a thousand calls stores a megabyte or two, and a school's
/// thousand pupils behind one address as many each. A guest's account has the same quota, and a stranger only his
/// address's, whose day guests fill in 128 accounts.
inline constexpr int64_t kMostStoredBytesPerAccountDay = 16 << 20, kMostStoredBytesPerAddressDay = 2LL << 30;

/// A game's settle keeps its first task's data, a number that the app reckons from the play.
inline constexpr size_t kLongestFirstTaskData = 64;

}  // namespace server::doors
