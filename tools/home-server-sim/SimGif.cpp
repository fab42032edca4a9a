#include "SimGif.h"

namespace dalvo::sim {

namespace {

constexpr int CubeSteps = 6;
constexpr int CubeSize = CubeSteps * CubeSteps * CubeSteps;
constexpr quint8 Transparent = CubeSize;
// 8-bit pixel codes; the clear code and the end code follow them.
constexpr int MinCodeSize = 8;
constexpr int ClearCode = 1 << MinCodeSize;
constexpr int EndCode = ClearCode + 1;
constexpr int CodeSize = MinCodeSize + 1;
// Every pixel is sent as its own code. A clear code before the decoder's
// table would need wider codes keeps every code 9 bits wide.
constexpr int CodesPerClear = (1 << CodeSize) - ClearCode - 2;

void put16(QByteArray &out, int value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

int cubeStep(int channel)
{
    return (channel * (CubeSteps - 1) + 127) / 255;
}

quint8 indexOf(QRgb pixel)
{
    if (qAlpha(pixel) < 128)
        return Transparent;
    return quint8((cubeStep(qRed(pixel)) * CubeSteps + cubeStep(qGreen(pixel))) * CubeSteps + cubeStep(qBlue(pixel)));
}

// Codes packed least significant bit first, in sub-blocks of up to 255 bytes.
class CodeWriter
{
public:
    void put(int code)
    {
        m_bits |= quint32(code) << m_bitCount;
        m_bitCount += CodeSize;
        while (m_bitCount >= 8) {
            m_bytes += char(m_bits & 0xFF);
            m_bits >>= 8;
            m_bitCount -= 8;
        }
    }

    QByteArray blocks()
    {
        if (m_bitCount > 0)
            m_bytes += char(m_bits & 0xFF);
        QByteArray out;
        for (qsizetype at = 0; at < m_bytes.size(); at += 255) {
            const QByteArray block = m_bytes.mid(at, 255);
            out += char(block.size());
            out += block;
        }
        out += char(0);
        return out;
    }

private:
    QByteArray m_bytes;
    quint32 m_bits = 0;
    int m_bitCount = 0;
};

} // namespace

QByteArray SimGif::encode(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QByteArray out("GIF89a");
    put16(out, image.width());
    put16(out, image.height());
    // A global table of 256 colours, 8 bits per primary.
    out += char(0xF7);
    out += char(Transparent);
    out += char(0);
    for (int index = 0; index < 256; ++index) {
        const int colour = index < CubeSize ? index : 0;
        for (const int step : {colour / (CubeSteps * CubeSteps), (colour / CubeSteps) % CubeSteps, colour % CubeSteps})
            out += char(step * 255 / (CubeSteps - 1));
    }
    // Graphic control: the transparent index.
    out += QByteArray("\x21\xF9\x04\x01\x00\x00", 6);
    out += char(Transparent);
    out += char(0);
    out += char(0x2C);
    put16(out, 0);
    put16(out, 0);
    put16(out, image.width());
    put16(out, image.height());
    out += char(0);
    out += char(MinCodeSize);
    CodeWriter codes;
    int sinceClear = CodesPerClear;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (sinceClear == CodesPerClear) {
                codes.put(ClearCode);
                sinceClear = 0;
            }
            codes.put(indexOf(line[x]));
            ++sinceClear;
        }
    }
    codes.put(EndCode);
    out += codes.blocks();
    out += char(0x3B);
    return out;
}

} // namespace dalvo::sim
