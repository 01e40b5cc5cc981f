// A tank's track: lit as the rest of the truck. Its controller publishes how far each of the five wheels it runs on
// has moved from rest (_Suspension1 rear drive wheel .. _Suspension5 front drive wheel); the bottom run follows every
// wheel, straight from one to the next, while the top run and the bends round the drive wheels follow only those.
// At speed the links move on by more than half a link a frame, where a frame can no longer tell forward from back and
// the pattern would only shimmer in place. _TrackBlur (0 still, 1 a blur) then smears it as a camera does: every link
// stretches along the loop about its own middle until it meets its neighbours, and the guide teeth sink into the
// links' inner faces, so that the track becomes a plain band.
#tags RenderType=Opaque Queue=2000
#keywords NO_FOG USE_MAIN_TEX
#pass
#state blend=off cull=back zwrite=on ztest=lequal
#vertex
#include "LitVertex.glslinc"
uniform float _Suspension1;
uniform float _Suspension2;
uniform float _Suspension3;
uniform float _Suspension4;
uniform float _Suspension5;
// x and y: the rear and front wheels' x along the track; z: the track's radius round them.
uniform vec4 _TrackWheels;
// x: the number of links round the loop; y: a link's length and z its thickness, metres.
uniform vec4 _TrackLinks;
uniform float _TrackBlur;
// How far the links have moved on round the loop, in links (0..1).
uniform float _TrackScroll;
const float k_pi = 3.14159265;

// The loop runs clockwise as seen from the camera: along the top from the rear wheel to the front one, round the
// front wheel, back along the bottom and round the rear wheel. A point is its distance along the loop (x) and how
// far it stands out from it, away from the wheels (y).
vec2 OnLoop(vec2 p, float straight, float radius) {
    float rear = _TrackWheels.x;
    float front = _TrackWheels.y;
    float arc = k_pi * radius;
    if (p.x > front) {
        vec2 out_ = p - vec2(front, 0.0);
        return vec2(straight + atan(out_.x, out_.y) * radius, length(out_) - radius);
    }
    if (p.x < rear) {
        vec2 out_ = p - vec2(rear, 0.0);
        return vec2(2.0 * straight + arc + atan(-out_.x, -out_.y) * radius, length(out_) - radius);
    }
    return p.y >= 0.0 ? vec2(p.x - rear, p.y - radius) : vec2(straight + arc + front - p.x, -p.y - radius);
}

vec2 OffLoop(vec2 place, float straight, float radius) {
    float rear = _TrackWheels.x;
    float front = _TrackWheels.y;
    float arc = k_pi * radius;
    float loop = 2.0 * (straight + arc);
    float u = place.x - floor(place.x / loop) * loop;
    float r = radius + place.y;
    if (u < straight) {
        return vec2(rear + u, r);
    }
    u -= straight;
    if (u < arc) {
        float angle = u / radius;
        return vec2(front + sin(angle) * r, cos(angle) * r);
    }
    u -= arc;
    if (u < straight) {
        return vec2(front - u, -r);
    }
    float angle = (u - straight) / radius;
    return vec2(rear - sin(angle) * r, -cos(angle) * r);
}

vec2 Blurred(vec2 p) {
    float radius = _TrackWheels.z;
    float straight = _TrackWheels.y - _TrackWheels.x;
    float pitch = 2.0 * (straight + k_pi * radius) / max(_TrackLinks.x, 1.0);
    vec2 place = OnLoop(p, straight, radius);
    // The middle of the link that the point belongs to; links stand at whole pitches, moved on by the scroll.
    float middle = (floor(place.x / pitch - _TrackScroll + 0.5) + _TrackScroll) * pitch;
    // A little more than closing the gap, so that the links' bevelled ends overlap too.
    float stretch = mix(1.0, 1.15 * pitch / max(_TrackLinks.y, 0.01), _TrackBlur);
    place.x = middle + (place.x - middle) * stretch;
    place.y = mix(place.y, max(place.y, -0.5 * _TrackLinks.z), _TrackBlur);
    return OffLoop(place, straight, radius);
}

void main() {
    vec3 position = a_position;
    if (_TrackBlur > 0.0) {
        position.xy = Blurred(position.xy);
    }
    float along = clamp((position.x - _TrackWheels.x) / max(_TrackWheels.y - _TrackWheels.x, 0.001), 0.0, 1.0);
    float span = along * 4.0;
    float bottom = span < 1.0   ? mix(_Suspension1, _Suspension2, span)
                   : span < 2.0 ? mix(_Suspension2, _Suspension3, span - 1.0)
                   : span < 3.0 ? mix(_Suspension3, _Suspension4, span - 2.0)
                                : mix(_Suspension4, _Suspension5, span - 3.0);
    float ends = mix(_Suspension1, _Suspension5, along);
    // From the middle line down to the bottom run the lift moves over from the drive wheels' to the road wheels'.
    float low = clamp(-position.y / max(_TrackWheels.z, 0.001), 0.0, 1.0);
    position.y += mix(ends, bottom, low);
    Emit(position);
}
#fragment
#include "LitSurface.glslinc"
