# The weather strip of the home screen's header and the forecast screen.
set(DALVO_WEATHER_QML
  qml/weather/WeatherStrip.qml
  qml/weather/WeatherControl.qml
  qml/weather/WeatherForecastScreen.qml
  qml/weather/ConditionPicture.qml
)
