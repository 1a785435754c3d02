#pragma once

// A vertex or auxiliary point of the shape engine, in overlay pixels. Vertices carry the id
// the engine's point counter gave them; auxiliary points carry 0.
struct OverlayPoint
{
    static constexpr int DefaultColour = 0xff0000;

    int id = 0;
    int colour = DefaultColour;
    float size = 5.0f;
    float x = 0.0f;
    float y = 0.0f;

    OverlayPoint() = default;
    OverlayPoint(float px, float py, int pointId = 0)
        : id(pointId)
        , x(px)
        , y(py)
    {
    }

    // At the origin, without id and with the creation colour.
    bool isEmpty() const;
    // The same place (within 1e-6 in x and y); ids and colours are not compared.
    bool samePlace(const OverlayPoint &other) const;
};
