// The weather feed and the place lookup arrive from outside services as XML.
#include "weather/WeatherError.h"
#include "weather/WeatherFeedParser.h"
#include "weather/WeatherXml.h"

#include <cstddef>
#include <cstdint>

// Gives the same bytes to both readers, whatever they hold. A WeatherError is an accepted outcome
// for malformed input; any other exception escapes and ends the run as a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray answer(reinterpret_cast<const char *>(data), qsizetype(size));
    // A fixed time, not the current one, so that a failing input replays alike.
    const QDateTime made = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    dalvo::WeatherObj weather(made);
    try {
        dalvo::WeatherFeedParser::parse(answer, weather, made, dalvo::WeatherFeedParser::DayNames::Named,
                                        {[] {}, [] {}, [] {}});
    } catch (const dalvo::WeatherError &) {
    }
    // A try of its own, so that this read still runs when the parse above has thrown.
    try {
        (void)dalvo::WeatherXml::read(answer).firstChild().firstChild().trimmedText();
    } catch (const dalvo::WeatherError &) {
    }
    return 0;
}
