*Geometry 1.1,GEN,store # tag version, format, zone name
*date Sat Feb  1 10:00:00 2025  # latest file modification
a store room at the east end
*vertex,7.00000,0.00000,0.00000  #   1
*vertex,10.00000,0.00000,0.00000  #   2
*vertex,10.00000,0.00000,3.00000  #   3
*vertex,7.00000,0.00000,3.00000  #   4
*vertex,10.00000,4.00000,0.00000  #   5
*vertex,10.00000,4.00000,3.00000  #   6
*vertex,7.00000,4.00000,0.00000  #   7
*vertex,7.00000,4.00000,3.00000  #   8
# edges of each surface, anticlockwise seen from outside
*edges,4,1,2,3,4  #   1
*edges,4,2,5,6,3  #   2
*edges,4,5,7,8,6  #   3
*edges,4,7,1,4,8  #   4
*edges,4,4,3,6,8  #   5
*edges,4,1,7,5,2  #   6
# surface attributes
*surf,s_south,VERT,-,-,-,extern_wall,OPAQUE,EXTERIOR,000,000  #   1
*surf,s_east,VERT,-,-,-,extern_wall,OPAQUE,EXTERIOR,000,000  #   2
*surf,s_north,VERT,-,-,-,extern_wall,OPAQUE,EXTERIOR,000,000  #   3
*surf,s_west,VERT,-,-,-,partition,OPAQUE,ANOTHER,002,002  #   4
*surf,s_ceiling,CEIL,-,-,-,flat_roof,OPAQUE,EXTERIOR,000,000  #   5
*surf,s_floor,FLOR,-,-,-,grnd_floor,OPAQUE,SIMILAR,000,000  #   6
*insol,3,0,0,0  # default insolation distribution
*shad_calc,none  # no temporal shading requested
*insol_calc,none  # no insolation requested
*base_list,1,6,    12.00 0  # zone base list
